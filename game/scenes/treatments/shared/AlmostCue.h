// The "almost" cue of a nearly right move (an object released beside its target, a size just
// outside the band): a soft two-note sound and a short wobble of what was nearly right.
#pragma once

namespace lantern {
class Node;
}

namespace almost {

inline constexpr const char* kSound = "sfx/almost";
inline constexpr int kWobbleTag = 0x41;  // the wobble's action tag: a new cue restarts it
inline constexpr float kWobbleDegrees = 8;
inline constexpr float kWobbleStepSeconds = 0.08f;

// The sound, and the node wobbling (its rotation back where it was after about 0.3 s).
void cue(lantern::Node* node);

}  // namespace almost
