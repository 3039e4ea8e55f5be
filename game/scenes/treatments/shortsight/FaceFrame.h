// The spectacle frame worn on the patient's face, as the frame choice places it and the two
// short-sight examinations wear it: frames 1 to 14, "SceneRabunBerat6PilihFrame/FrameKacaMata<n>.png".
#pragma once

#include <memory>
#include <string>

#include "lantern/geometry.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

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

// How far and how fast the worn frame slides onto the face and off it.
inline constexpr float kSlide = 800;
inline constexpr float kSlideSeconds = 0.75f;

// An examination's worn frame (CustomVar::indexFrame) added to its layer. It slides onto the face
// from kSlide to the left, except straight after the frame choice (CustomVar::fromPilihFrame,
// cleared here), where it stands in place at once.
lantern::Sprite* wear(lantern::Node& layer);
// Off the face to the left, as the examination leaves for a test.
void slideAway(lantern::Sprite* worn);

}  // namespace faceframe
