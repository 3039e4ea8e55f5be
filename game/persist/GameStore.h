// Which key-value store the game's durable values live in: the engine's shared store, unless a
// test points the game at a store of its own.
#pragma once

#include "lantern/store.h"

class GameStore {
public:
    static lantern::Store& get();
    // Null goes back to lantern::Store::shared(). The store must outlive its use.
    static void use(lantern::Store* store);

private:
    static lantern::Store* store_;
};
