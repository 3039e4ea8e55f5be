// The driver's and the embedding host's look at the protected values as the game stores them.
#pragma once

namespace host {

struct GameHooks;

// Points readInt and readBool at the protected values as they are on disk: a value held only
// in memory because its save failed is not there.
void readSavedValuesFromDisk(GameHooks& hooks);

}  // namespace host
