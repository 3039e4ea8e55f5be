// The family sound flags: a sound engine in front of the real one that lets nothing through
// (--mute) or no music (--no-music) for this run, whatever the game's stored switches say.
#pragma once

#include <memory>

#include "lantern/audio.h"

namespace host {

struct SoundFlags {
    bool mute = false;
    bool noMusic = false;
};

// engine itself when no flag is set; otherwise a filter that owns it.
std::unique_ptr<lantern::SoundEngine> filterSound(std::unique_ptr<lantern::SoundEngine> engine, SoundFlags flags);

}  // namespace host
