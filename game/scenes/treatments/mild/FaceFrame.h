// The spectacle frame worn on the patient's face, as the frame choice places it and the two
// short-sight examinations show it: frames 1 to 14, "SceneRabunBerat6PilihFrame/FrameKacaMata<n>.png".
#pragma once

#include <memory>
#include <string>

#include "lantern/geometry.h"

namespace lantern {
class Sprite;
}

namespace faceframe {

inline constexpr int kNone = -1;
inline constexpr int kFrames = 14;

struct Place {
    lantern::Vec2 design;
    float scale;
};

// Frame 13 at (520, 355), frame 5 at (505, 330) scaled 1.25, any other at (505, 350) scaled 0.85.
Place placeOf(int frame);
std::string imageOf(int frame);
// The frame's sprite, placed; a hidden empty sprite for kNone or a number that is no frame (logged).
std::shared_ptr<lantern::Sprite> make(int frame);

}  // namespace faceframe
