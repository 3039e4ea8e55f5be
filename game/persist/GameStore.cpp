// The store the game's durable values go to.
#include "persist/GameStore.h"

lantern::Store* GameStore::store_ = nullptr;

lantern::Store& GameStore::get() { return store_ ? *store_ : lantern::Store::shared(); }

void GameStore::use(lantern::Store* store) { store_ = store; }
