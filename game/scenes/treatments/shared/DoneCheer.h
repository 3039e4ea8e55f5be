// The sounds a won sub-test plays: "sfx/done_effect2", then the patient's cheer, and the wait
// before the screen closes, long enough for every sound the win started to be heard to its end.
#pragma once

#include <functional>

namespace lantern {
class Node;
}

namespace cheer {

inline constexpr const char* kDoneSound = "sfx/done_effect2";
inline constexpr float kKudosDelay = 1;
// A closing waits this long after the last sound's end, and never longer than kCloseCap in all.
inline constexpr float kAfterSounds = 0.15f;
inline constexpr float kCloseCap = 5;

// "sfx/chara_yeah<p>".
void kudos(int patient);
// "sfx/done_effect2" now and the cheer after 1 s, as an action of the scene (stopped with it).
void sDone(lantern::Node& scene, int patient);
// How long sDone's sounds play, from its call to the cheer's end, by the files' lengths.
float sDoneSeconds(int patient);
// The wait before a won sub-test closes: at least `atLeast`, and until kAfterSounds past
// `soundsEnd` (seconds from now), within kCloseCap.
float closingDelay(float atLeast, float soundsEnd);
// sDone now, and `close` once its sounds and `otherSoundsEnd` (seconds from now) have ended,
// after `atLeast` seconds at the soonest.
// Returns the wait.
float winThenClose(lantern::Node& scene, int patient, float atLeast, std::function<void()> close,
                   float otherSoundsEnd = 0);

}  // namespace cheer
