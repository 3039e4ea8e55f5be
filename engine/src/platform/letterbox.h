// Letterbox maths: where the fixed logical screen sits inside a window of any size, and the
// mapping between window coordinates (origin top-left, y down) and logical points (origin
// bottom-left, y up). Pure arithmetic, shared by the renderer and the input translation.
#pragma once

#include "lantern/geometry.h"

namespace lantern::platform {

// The picture's place in a target of some size: top-left corner and extent in target units,
// and target units per logical point.
struct Letterbox {
    float x = 0, y = 0;
    float width = 0, height = 0;
    float scale = 1;
};

// The logical screen for a screen of w x h pixels: logicalHeight points high, aspect kept.
Size logicalScreenSize(int screenWidth, int screenHeight, float logicalHeight);

// The largest picture of the logical aspect that fits the target, centred (bars on two sides).
Letterbox fitLetterbox(Size logical, float targetWidth, float targetHeight);

// Window coordinates -> logical points. Points in the bars land outside 0..logical size.
Vec2 windowToLogical(const Letterbox& box, Size logical, Vec2 window);
// Logical points -> window coordinates (the inverse).
Vec2 logicalToWindow(const Letterbox& box, Size logical, Vec2 points);

// True when a logical point lies on the picture (edges included).
bool onPicture(Size logical, Vec2 points);

}  // namespace lantern::platform
