// The tilt rules of the focus test: how far one accelerometer sample moves an object (a tenth of
// the gap to the design area's edge on that side per g), and the box each object is kept in.
#pragma once

#include "lantern/geometry.h"

namespace focus {

// Distances from an object's edges to the edges of the design area (x shifted by the margin).
struct Gaps {
    float left = 0, right = 0, bottom = 0, top = 0;
};
Gaps measureGaps(lantern::Vec2 position, lantern::Size size, float margin);

// One sample of ax, ay (in g) moves the position by ax (or ay) times a tenth of the gap on the
// side the tilt points to; a zero component leaves that coordinate as it is.
lantern::Vec2 tiltStep(lantern::Vec2 position, double ax, double ay, const Gaps& gaps);

// Where an object may rest, in design coordinates (x without the margin).
struct Box {
    float minX, maxX, minY, maxY;
};
inline constexpr Box kLeftBox{215, 416, 292, 478};
inline constexpr Box kRightBox{633, 834, 292, 478};

// Keeps the position in the box. The comparison is on the whole-number part (truncated towards
// zero), so a coordinate less than 1 beyond an edge is left where it is.
lantern::Vec2 confine(lantern::Vec2 position, const Box& box, float margin);

// The mouse's tilt (desktop): a drag tilts towards where it goes, one g for every kDragPointsPerG
// points from where the press began, capped at 1 g in all.
inline constexpr float kDragPointsPerG = 400;
struct Tilt {
    double ax = 0, ay = 0;
};
Tilt dragTilt(lantern::Vec2 from, lantern::Vec2 to);

}  // namespace focus
