// Quad set-up and filling of the software renderer.
#include "quad_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pixel_blend.h"
#include "span_kernels.h"

namespace lantern::raster {
namespace {

// Computed from the two end points in a fixed order so that the same edge seen from its two
// neighbouring triangles gives exactly opposite values.
Edge makeEdge(PixelVertex p, PixelVertex q, bool flipSign) {
    // Ordering by x, then y, makes both directions of an edge run the same arithmetic, rounding
    // included; only the sign is settled afterwards.
    bool swapped = (q.x < p.x) || (q.x == p.x && q.y < p.y);
    if (swapped) std::swap(p, q);
    float a = q.y - p.y;
    float b = p.x - q.x;
    float c = -(a * p.x + b * p.y);
    // Negated when exactly one of the two holds, as two reversals cancel. For the triangle (0,0),
    // (4,0), (0,4) the area is positive, so flipSign is true: its first edge gives a = 0, b = -4,
    // negated to E = 4y, which is positive on the side of the third corner.
    if (swapped != flipSign) {
        a = -a;
        b = -b;
        c = -c;
    }
    // With y down, a > 0 has the inside to the right (a left edge), and a == 0 with b > 0 has it
    // below (a top edge). The neighbour's opposite signs give the opposite answer, so a pixel
    // centre exactly on a shared edge belongs to one side.
    return {a, b, c, a > 0 || (a == 0 && b > 0)};
}

void setColors(Shading& sh, const Color4B& c0, const Color4B& ca, const Color4B& cb, const Color4B* cab) {
    const uint8_t in0[4] = {c0.r, c0.g, c0.b, c0.a};
    const uint8_t inA[4] = {ca.r, ca.g, ca.b, ca.a};
    const uint8_t inB[4] = {cb.r, cb.g, cb.b, cb.a};
    for (int k = 0; k < 4; ++k) {
        float base = in0[k];
        sh.col[0][k] = base;
        sh.col[1][k] = float(inA[k]) - base;
        sh.col[2][k] = float(inB[k]) - base;
        // Bilinear term of the fourth corner (opposite origin); zero for triangles.
        sh.col[3][k] = 0;
    }
    if (cab) {
        const uint8_t inAB[4] = {cab->r, cab->g, cab->b, cab->a};
        // What the plain sum of both steps misses at the far corner. With 0 at the origin, 100 at
        // each neighbour and 255 opposite, the term is 55, and s = t = 1 gives 0 + 100 + 100 + 55
        // = 255.
        for (int k = 0; k < 4; ++k) sh.col[3][k] = float(inAB[k]) - float(inA[k]) - float(inB[k]) + float(in0[k]);
    }
    sh.uniformColor = c0 == ca && c0 == cb && (!cab || *cab == c0);
    sh.flatColor = {c0.r, c0.g, c0.b, c0.a};
}

// Fills sh's s/t mapping for the frame origin, pa, pb; false when they are collinear.
bool setFrame(Shading& sh, PixelVertex o, PixelVertex pa, PixelVertex pb) {
    float ax = pa.x - o.x, ay = pa.y - o.y, bx = pb.x - o.x, by = pb.y - o.y;
    float det = ax * by - bx * ay;
    // det is twice the area spanned by the two sides; the test also keeps the division below away
    // from zero.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    // [s t] = M^-1 (p - o)
    sh.sx = by * inv;
    sh.sy = -bx * inv;
    sh.tx = -ay * inv;
    sh.ty = ax * inv;
    // Chosen so that s and t are 0 at o. With o (10,20), pa (14,20) and pb (10,28), det is 32, sx
    // is 8/32 = 0.25 and s0 is -2.5, so x = 12 gives s = 0.5, halfway to pa.
    sh.s0 = -(sh.sx * o.x + sh.sy * o.y);
    sh.t0 = -(sh.tx * o.x + sh.ty * o.y);
    return true;
}

void setUv(Shading& sh, Vec2 o, Vec2 a, Vec2 b) {
    sh.u[0] = o.x;
    sh.u[1] = a.x - o.x;
    sh.u[2] = b.x - o.x;
    sh.v[0] = o.y;
    sh.v[1] = a.y - o.y;
    sh.v[2] = b.y - o.y;
}

bool nearlyEqual(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

float signedArea(PixelVertex a, PixelVertex b, PixelVertex c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int64_t toFixed(float f) {
    if (!(f == f)) return 0;  // NaN
    // Clamping first keeps the product near 6.6e13 at most, well inside int64_t. The cast drops
    // what is finer than 1/65536; 1.5 becomes 98304.
    return int64_t(std::clamp(f, -1e9f, 1e9f) * 65536.0f);
}

bool insideAll(const Primitive& p, float x, float y) {
    for (int i = 0; i < p.edgeCount; ++i) {
        if (!p.edges[i].inside(x, y)) return false;
    }
    return true;
}

// The covered columns xs..xe of the row through yc: the analytic span, corrected by exact tests
// at its two ends. False when the row is empty.
bool rowSpan(const Primitive& p, float yc, int& xs, int& xe) {
    const int bx0 = p.box.x0, bx1 = p.box.x1;
    float lo = float(bx0), hi = float(bx1 - 1);
    for (int i = 0; i < p.edgeCount; ++i) {
        const Edge& e = p.edges[i];
        // With y fixed, the edge is a * x + rowC, so each edge bounds the row on one side at most.
        const float rowC = e.b * yc + e.c;
        if (e.a > 0) {
            // The half turns a pixel centre into its column. With a = 2 and rowC = -7 the edge
            // crosses at 3.5, and column 3, whose centre lies there, is the first one in.
            lo = std::max(lo, std::ceil(-rowC / e.a - 0.5f));
        } else if (e.a < 0) {
            // A centre exactly on such an edge is still counted here: a = -2 and rowC = 15 cross
            // at 7.5 and give column 7. The edge is not topLeft, so the exact tests below step
            // back to 6.
            hi = std::min(hi, std::floor(-rowC / e.a - 0.5f));
        } else if (rowC < 0 || (rowC == 0 && !e.topLeft)) {
            return false;
        }
    }
    // The slack of one column lets a span that rounding has just closed reach the exact tests,
    // which may open it again. Passing also bounds lo by bx1 and hi by bx0 - 1, so both fit an
    // int.
    if (!(lo <= hi + 1)) return false;
    xs = int(std::max(lo, float(bx0)));
    xe = int(std::min(hi, float(bx1 - 1)));
    while (xs > bx0 && insideAll(p, float(xs - 1) + 0.5f, yc)) --xs;
    while (xs <= xe && !insideAll(p, float(xs) + 0.5f, yc)) ++xs;
    while (xe < bx1 - 1 && insideAll(p, float(xe + 1) + 0.5f, yc)) ++xe;
    while (xe >= xs && !insideAll(p, float(xe) + 0.5f, yc)) --xe;
    // Each end has been walked outwards while the next pixel is inside, then inwards while its own
    // is not, so the edge rule decides the ends, not the division.
    return xs <= xe;
}

// Bounds of the polygon within the clip; false when nothing can be drawn.
bool setBounds(Primitive& prim, const PixelVertex* poly, int count, const PixelBox& clip) {
    float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, poly[i].x);
        maxX = std::max(maxX, poly[i].x);
        minY = std::min(minY, poly[i].y);
        maxY = std::max(maxY, poly[i].y);
    }
    if (!(maxX > minX) || !(maxY > minY)) return false;  // also rejects NaN
    if (maxX < float(clip.x0) || minX > float(clip.x1) || maxY < float(clip.y0) || minY > float(clip.y1)) return false;
    // Clamped as floats first: far-off corners must not overflow the integer conversion.
    prim.box.x0 = int(std::floor(std::max(minX, float(clip.x0))));
    // Rounded up because the box is half-open: a right side at 10.2 gives x1 = 11, which keeps
    // column 10.
    prim.box.x1 = int(std::ceil(std::min(maxX, float(clip.x1))));
    prim.box.y0 = int(std::floor(std::max(minY, float(clip.y0))));
    prim.box.y1 = int(std::ceil(std::min(maxY, float(clip.y1))));
    if (prim.box.x0 >= prim.box.x1 || prim.box.y0 >= prim.box.y1) return false;
    // A single colour with zero alpha would change no pixel. This reads the shading, so setColors
    // has to run before setBounds.
    return prim.sh.uniformColor ? prim.sh.flatColor[3] != 0 : true;
}

// An upright rectangle has the same span on every row it covers: found once, and the rows
// narrowed to those covered.
bool setRectSpan(Primitive& prim) {
    int y0 = prim.box.y0, y1 = prim.box.y1;
    while (y0 < y1 && !rowSpan(prim, float(y0) + 0.5f, prim.spanX0, prim.spanX1)) ++y0;
    if (y0 == y1) return false;
    // The span found here is discarded, as row y0 has already set it. The loop needs no lower
    // limit because row y0 is known to be covered. A rectangle from y = 2.6 to 5.4 has box rows 2
    // to 6; centres 2.5 and 5.5 fall outside, leaving 3 to 5.
    int xs = 0, xe = 0;
    while (!rowSpan(prim, float(y1 - 1) + 0.5f, xs, xe)) --y1;
    prim.box.y0 = y0;
    prim.box.y1 = y1;
    prim.rect = true;
    return true;
}

void colorAt(const Shading& sh, float s, float t, int c[4]) {
    const float st = s * t;
    for (int k = 0; k < 4; ++k) {
        float v = sh.col[0][k] + s * sh.col[1][k] + t * sh.col[2][k] + st * sh.col[3][k];
        // Interpolation can land slightly outside 0 to 255 through rounding, hence the clamp.
        c[k] = std::clamp(int(std::lround(v)), 0, 255);
    }
}

template <bool Swap>
void texturedSpanIn(uint8_t* d, int n, int64_t fu, int64_t fv, int64_t fdu, int64_t fdv, const Image& tex,
                    const int* flat, bool additive, bool contiguous) {
    // Alpha is left out of this test, so flat is still passed to the untinted variants.
    const bool tint = flat[0] != 255 || flat[1] != 255 || flat[2] != 255;
    const uint8_t* texels = tex.pixels.data();
    const int w = tex.width, h = tex.height;
    if (additive) {
        if (tint) texturedRow<true, true, Swap>(d, n, fu, fv, fdu, fdv, texels, w, h, flat, contiguous);
        else texturedRow<true, false, Swap>(d, n, fu, fv, fdu, fdv, texels, w, h, flat, contiguous);
    } else {
        if (tint) texturedRow<false, true, Swap>(d, n, fu, fv, fdu, fdv, texels, w, h, flat, contiguous);
        else texturedRow<false, false, Swap>(d, n, fu, fv, fdu, fdv, texels, w, h, flat, contiguous);
    }
}

// A textured span with one colour, coordinates in 16.16 fixed point; swap: the target is BGRA.
void texturedSpan(uint8_t* d, int n, int64_t fu, int64_t fv, int64_t fdu, int64_t fdv, const Image& tex,
                  const int* flat, bool additive, bool contiguous, bool swap) {
    // Turned into a template argument here, so that the choice is made once per span and not for
    // each pixel.
    if (swap) texturedSpanIn<true>(d, n, fu, fv, fdu, fdv, tex, flat, additive, contiguous);
    else texturedSpanIn<false>(d, n, fu, fv, fdu, fdv, tex, flat, additive, contiguous);
}

// Pixels xs..xs+n-1 of the row through yc.
void fillSpan(const Primitive& p, uint8_t* d, int xs, int n, float yc) {
    const Shading& sh = p.sh;
    const bool additive = p.blend == BlendMode::Additive;
    const int* flat = sh.flatColor.data();
    const float xc = float(xs) + 0.5f;
    float s = sh.s0 + sh.sx * xc + sh.sy * yc;
    float t = sh.t0 + sh.tx * xc + sh.ty * yc;

    if (!p.texture) {
        // An opaque colour in normal blending replaces what is there, so the target is not read.
        // The bytes are packed with red lowest: (255, 128, 0) gives 0xFF0080FF.
        if (sh.uniformColor && !additive && flat[3] == 255) {
            const uint32_t c = uint32_t(flat[0]) | uint32_t(flat[1]) << 8 | uint32_t(flat[2]) << 16 | 0xFF000000u;
            for (int i = 0; i < n; ++i) storePixel(d + size_t(i) * 4, c);
            return;
        }
        if (sh.uniformColor && !additive && p.fastPaths) {
            if (flat[3] != 0) overlaySpan(d, n, flat, flat[3]);
            return;
        }
        // s and t advance by their per-column steps instead of being solved again for each pixel.
        for (int i = 0; i < n; ++i, s += sh.sx, t += sh.tx, d += 4) {
            int c[4] = {flat[0], flat[1], flat[2], flat[3]};
            if (!sh.uniformColor) colorAt(sh, s, t, c);
            if (c[3] != 0) blendPixel(d, c[0], c[1], c[2], c[3], additive);
        }
        return;
    }

    const Image& tex = *p.texture;
    const float u = sh.u[0] + s * sh.u[1] + t * sh.u[2];
    const float v = sh.v[0] + s * sh.v[1] + t * sh.v[2];
    // The change of u over one column, in texels. A 64-texel picture across 32 pixels has sx =
    // 1/32 and u[1] = 64, so du is 2.
    const float du = sh.sx * sh.u[1] + sh.tx * sh.u[2];
    const float dv = sh.sx * sh.v[1] + sh.tx * sh.v[2];
    if (sh.uniformColor) {
        texturedSpan(d, n, toFixed(u), toFixed(v), toFixed(du), toFixed(dv), tex, flat, additive, p.fastPaths,
                     p.swapTexels);
        return;
    }
    // Per-corner colours over a texture: the general (slow) path.
    float uu = u, vv = v;
    for (int i = 0; i < n; ++i, s += sh.sx, t += sh.tx, uu += du, vv += dv, d += 4) {
        // Coordinates off the picture repeat its border texel: in a 64-wide texture -0.3 floors to
        // -1 and becomes 0, and 64.0 becomes 63.
        const int tx = std::clamp(int(std::floor(uu)), 0, tex.width - 1);
        const int ty = std::clamp(int(std::floor(vv)), 0, tex.height - 1);
        const uint8_t* texel = tex.pixels.data() + (size_t(ty) * size_t(tex.width) + size_t(tx)) * 4;
        if (texel[3] == 0) continue;
        int c[4];
        colorAt(sh, s, t, c);
        const int a = div255(texel[3] * c[3]);
        // Only the texel's bytes are exchanged. c[0] multiplies whatever goes to the target's byte
        // 0, so corner colours must already be in the target's order.
        const int first = p.swapTexels ? 2 : 0;  // the texel's byte for the target's byte 0
        if (a != 0)
            blendPixel(d, div255(texel[first] * c[0]), div255(texel[1] * c[1]), div255(texel[2 - first] * c[2]), a,
                       additive);
    }
}

// Rows y0..y1 of an upright textured rectangle of one colour: u, its step and the start column
// are those of every row (the quad's s does not change down a column), only v is per row.
void fillTexturedRect(const Primitive& p, Image& target, int y0, int y1) {
    const Shading& sh = p.sh;
    const int n = p.spanX1 - p.spanX0 + 1;
    const float xc = float(p.spanX0) + 0.5f;
    // In an upright rectangle corners 0 and 3 share their x, which makes sy 0, so s does not
    // depend on the row the band starts at.
    const float s = sh.s0 + sh.sx * xc + sh.sy * (float(y0) + 0.5f);
    const float tAtColumn = sh.t0 + sh.tx * xc;
    const float t0 = tAtColumn + sh.ty * (float(y0) + 0.5f);
    const int64_t fu = toFixed(sh.u[0] + s * sh.u[1] + t0 * sh.u[2]);
    const int64_t fdu = toFixed(sh.sx * sh.u[1] + sh.tx * sh.u[2]);
    const int64_t fdv = toFixed(sh.sx * sh.v[1] + sh.tx * sh.v[2]);
    const size_t stride = size_t(target.width) * 4;
    uint8_t* d = target.pixels.data() + size_t(y0) * stride + size_t(p.spanX0) * 4;
    for (int y = y0; y < y1; ++y, d += stride) {
        const float t = tAtColumn + sh.ty * (float(y) + 0.5f);
        // Worked out from y and not added up from the row above, so a row gets the same v
        // whichever band it falls in.
        const int64_t fv = toFixed(sh.v[0] + s * sh.v[1] + t * sh.v[2]);
        texturedSpan(d, n, fu, fv, fdu, fdv, *p.texture, sh.flatColor.data(), p.blend == BlendMode::Additive, true,
                     p.swapTexels);
    }
}

}  // namespace

QuadPrimitives setupQuad(const PixelVertex p[4], const Vec2 uv[4], const Color4B color[4], const Image* texture,
                         BlendMode blend, const PixelBox& clip, bool fastPaths) {
    QuadPrimitives out;
    // Corners: bottom-left, bottom-right, top-right, top-left.

    bool parallelogram =
        nearlyEqual(p[0].x + p[2].x, p[1].x + p[3].x, 1e-3f) && nearlyEqual(p[0].y + p[2].y, p[1].y + p[3].y, 1e-3f);
    // The frame is built from corners 0, 1 and 3, so the texture coordinates must form a
    // parallelogram too, or corner 2 would get the wrong ones.
    if (parallelogram && texture) {
        parallelogram = nearlyEqual(uv[0].x + uv[2].x, uv[1].x + uv[3].x, 1e-3f) &&
                        nearlyEqual(uv[0].y + uv[2].y, uv[1].y + uv[3].y, 1e-3f);
    }

    // Orientation decides which side of each edge is inside (an edge's E is minus this area).
    if (parallelogram) {
        Primitive& prim = out.items[0];
        prim.fastPaths = fastPaths;
        prim.blend = blend;
        prim.texture = texture;
        if (!setFrame(prim.sh, p[0], p[1], p[3])) return out;
        setUv(prim.sh, uv[0], uv[1], uv[3]);
        setColors(prim.sh, color[0], color[1], color[3], &color[2]);
        // makeEdge's E has the opposite sign to this area, so a positive area needs the flip for
        // the inside to come out positive.
        const bool flip = signedArea(p[0], p[1], p[2]) > 0;
        prim.edgeCount = 4;
        for (int i = 0; i < 4; ++i) prim.edges[i] = makeEdge(p[i], p[(i + 1) % 4], flip);
        if (!setBounds(prim, p, 4, clip)) return out;
        // Sides along the pixel axes, and u across, v down the picture.
        const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[1].x == p[2].x && p[3].x == p[0].x &&
                             (!texture || (prim.sh.u[2] == 0 && prim.sh.v[1] == 0));
        // Needs the edges and the box, both set by now. Turning fastPaths off leaves rect false,
        // and fillPrimitive then solves each row by itself.
        if (fastPaths && upright && !setRectSpan(prim)) return out;
        // Raised last: the returns above leave a half-built primitive in items[0] that count does
        // not include.
        out.count = 1;
        return out;
    }

    // Both triangles contain the diagonal from corner 0 to corner 2, walked in opposite
    // directions.
    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : tris) {
        PixelVertex q[3] = {p[tri[0]], p[tri[1]], p[tri[2]]};
        float area = signedArea(q[0], q[1], q[2]);
        if (area == 0) continue;
        Primitive& prim = out.items[out.count];
        // A triangle rejected by setFrame or setBounds leaves its values in this slot without
        // raising count, so the slot is reset before use.
        prim = Primitive{};
        prim.fastPaths = fastPaths;
        prim.blend = blend;
        prim.texture = texture;
        if (!setFrame(prim.sh, q[0], q[1], q[2])) continue;
        setUv(prim.sh, uv[tri[0]], uv[tri[1]], uv[tri[2]]);
        setColors(prim.sh, color[tri[0]], color[tri[1]], color[tri[2]], nullptr);
        prim.edgeCount = 3;
        for (int i = 0; i < 3; ++i) prim.edges[i] = makeEdge(q[i], q[(i + 1) % 3], area > 0);
        if (setBounds(prim, q, 3, clip)) ++out.count;
    }
    return out;
}

void fillPrimitive(const Primitive& prim, Image& target, int y0, int y1) {
    // A band may reach past the primitive on either side. Columns and rows are limited by box
    // alone, never by the target's size, so the clip given to setupQuad has to lie within the
    // target.
    y0 = std::max(y0, prim.box.y0);
    y1 = std::min(y1, prim.box.y1);
    if (y0 >= y1) return;
    const size_t stride = size_t(target.width) * 4;
    if (prim.rect) {
        if (prim.texture && prim.sh.uniformColor) {
            fillTexturedRect(prim, target, y0, y1);
            return;
        }
        // Reached by rectangles with no texture or with differing corner colours; spanX1 is
        // inclusive, hence the + 1.
        const int n = prim.spanX1 - prim.spanX0 + 1;
        for (int y = y0; y < y1; ++y) {
            uint8_t* d = target.pixels.data() + size_t(y) * stride + size_t(prim.spanX0) * 4;
            fillSpan(prim, d, prim.spanX0, n, float(y) + 0.5f);
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const float yc = float(y) + 0.5f;
        int xs = 0, xe = 0;
        // A row inside the box can still be empty, for example near a sharp corner that passes
        // between pixel centres.
        if (!rowSpan(prim, yc, xs, xe)) continue;
        fillSpan(prim, target.pixels.data() + size_t(y) * stride + size_t(xs) * 4, xs, xe - xs + 1, yc);
    }
}

}  // namespace lantern::raster
