// A place in an eye's or an operation view's own coordinates: where, and the rotation there.
#pragma once

#include "lantern/geometry.h"

struct Placed {
    lantern::Vec2 at;
    float rotation;
};
