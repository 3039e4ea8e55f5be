// The sounds a sub-test plays when it is won: "sfx/done_effect2", then the patient's cheer.
#pragma once

namespace lantern {
class Node;
}

namespace cheer {

inline constexpr float kKudosDelay = 1;

// "sfx/chara_yeah<p>".
void kudos(int patient);
// "sfx/done_effect2" now and the cheer after 1 s, as an action of the scene (stopped with it).
void sDone(lantern::Node& scene, int patient);

}  // namespace cheer
