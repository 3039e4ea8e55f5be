// Quads of the software renderer turned into primitives, and primitives filled into an RGBA
// frame buffer a band of rows at a time.
//
// Quads that are parallelograms (every sprite, label and layer) are filled as one convex polygon
// with bilinear corner colours; any other quad is split into two triangles whose shared edge is
// owned by exactly one of them, so blending never touches a pixel twice. An upright rectangle
// whose texture runs with the screen's axes takes the rectangle path: its columns and its
// texture's u are found once for the whole quad, only v changes from row to row. Every pixel it
// gives is the one the polygon path gives.
#pragma once

#include <array>
#include <cstdint>

#include "lantern/image.h"
#include "lantern/renderer.h"

namespace lantern::raster {

struct PixelVertex {
    float x, y;
};

// E(x, y) = a x + b y + c, positive inside.
struct Edge {
    float a, b, c;
    bool topLeft;

    float at(float x, float y) const { return a * x + b * y + c; }
    bool inside(float x, float y) const {
        float e = at(x, y);
        return e > 0 || (e == 0 && topLeft);
    }
};

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

// Attributes across a polygon: point = origin + s * (pa - origin) + t * (pb - origin).
struct Shading {
    float s0, sx, sy;  // s = s0 + sx * x + sy * y at pixel centres
    float t0, tx, ty;
    float u[3], v[3];  // uv = base + s * along + t * across (index 0, 1, 2)
    float col[4][4];   // colour = c0 + s*cs + t*ct + s*t*cst, per channel r, g, b, a
    bool uniformColor;
    std::array<int, 4> flatColor;  // used when uniformColor
};

// One convex polygon ready to fill: its edges, shading and the rows and columns it may touch.
struct Primitive {
    Edge edges[4];
    int edgeCount = 0;
    bool fastPaths = true;    // off: no rectangle path, texels loaded one by one
    bool rect = false;        // the rectangle path: columns spanX0..spanX1 (inclusive) on every row
    bool swapTexels = false;  // the target is BGRA: the texture's bytes 0 and 2 exchanged as read
    BlendMode blend = BlendMode::Normal;
    PixelBox box;  // bounds within the clip; rows y0..y1 are the only ones drawn
    int spanX0 = 0, spanX1 = 0;
    Shading sh;
    const Image* texture = nullptr;
};

// The primitives of one quad (corners already in target pixels, y down): none, one, or two
// triangles. fastPaths off sends every quad through the polygon path, as it was before them.
struct QuadPrimitives {
    Primitive items[2];
    int count = 0;
};
// uv and color are the corners' texture coordinates and colours, in the corners' order.
QuadPrimitives setupQuad(const PixelVertex p[4], const Vec2 uv[4], const Color4B color[4], const Image* texture,
                         BlendMode blend, const PixelBox& clip, bool fastPaths);

// Fills the part of prim in rows y0..y1 (half-open) of target.
void fillPrimitive(const Primitive& prim, Image& target, int y0, int y1);

}  // namespace lantern::raster
