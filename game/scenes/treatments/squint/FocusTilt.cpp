// Tilt steps and the object boxes of the focus test.
#include "scenes/treatments/squint/FocusTilt.h"

#include <cmath>

#include "core/GlobalVar.h"

namespace focus {

// Turns tilt into movement for the focus test: gaps to the design area's edges scale each step,
// and a box then limits the result. A mouse drag is converted into the same tilt values.
Gaps measureGaps(lantern::Vec2 position, lantern::Size size, float margin) {
    const float halfW = size.width / 2, halfH = size.height / 2;
    return {position.x - halfW, (margin + GlobalVar::kDesignSize.width) - position.x - halfW, position.y - halfH,
            GlobalVar::kDesignSize.height - position.y - halfH};
}

lantern::Vec2 tiltStep(lantern::Vec2 position, double ax, double ay, const Gaps& gaps) {
    // With a left gap of 200, ax = -0.5 moves x by -10.
    if (ax < 0) position.x += float(ax * (gaps.left / 10));
    if (ax > 0) position.x += float(ax * (gaps.right / 10));
    if (ay < 0) position.y += float(ay * (gaps.bottom / 10));
    if (ay > 0) position.y += float(ay * (gaps.top / 10));
    return position;
}

lantern::Vec2 confine(lantern::Vec2 position, const Box& box, float margin) {
    // For kLeftBox and margin 0, 416.7 truncates to 416 and stays, 417.2 returns to 416, and 214.6
    // is raised to 215.
    const float wholeX = std::trunc(position.x), wholeY = std::trunc(position.y);
    if (wholeX < margin + box.minX) position.x = margin + box.minX;
    if (wholeX > margin + box.maxX) position.x = margin + box.maxX;
    if (wholeY < box.minY) {
        position.y = box.minY;
    } else if (wholeY > box.maxY) {
        position.y = box.maxY;
    }
    return position;
}

Tilt dragTilt(lantern::Vec2 from, lantern::Vec2 to) {
    double ax = (to.x - from.x) / kDragPointsPerG, ay = (to.y - from.y) / kDragPointsPerG;
    const double length = std::hypot(ax, ay);
    // A drag of (300, 400) gives (0.75, 1), length 1.25, scaled to (0.6, 0.8).
    if (length > 1) {
        ax /= length;
        ay /= length;
    }
    return {ax, ay};
}

}  // namespace focus
