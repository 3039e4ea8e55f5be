// Protected values read from a read-only look at the game's store file.
#include "saved_values.h"

#include <string>

#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"
#include "runtime.h"

namespace host {
namespace {

// Runs read against a read-only look at the game's store file, then gives the game its store back.
template <class Read>
auto fromDisk(Read read) {
    lantern::Store& game = GameStore::get();
    lantern::Store disk(game.filePath(), lantern::Store::Access::ReadOnly);
    GameStore::use(&disk);
    auto value = read();
    GameStore::use(&game);
    return value;
}

}  // namespace

void readSavedValuesFromDisk(GameHooks& hooks) {
    hooks.readInt = [](const std::string& key) { return fromDisk([&] { return ZuvoUserData::LoadIntData(key, 0); }); };
    hooks.readBool = [](const std::string& key) {
        return fromDisk([&] { return ZuvoUserData::LoadBoolData(key, false); });
    };
}

}  // namespace host
