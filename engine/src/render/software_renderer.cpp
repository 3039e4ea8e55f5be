// The off-screen renderer: rasterizes quads into an RGBA frame buffer on the CPU.
//
// Quads that are parallelograms (every sprite, label and layer) are filled as one convex polygon
// with bilinear corner colours; any other quad is split into two triangles whose shared edge is
// owned by exactly one of them, so blending never touches a pixel twice.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "lantern/renderer.h"
#include "pixel_blend.h"

namespace lantern {
namespace {

using namespace raster;

struct PixelVertex {
    float x, y;
};

// E(x, y) = a x + b y + c, positive inside. Computed from the two end points in a fixed order
// so that the same edge seen from its two neighbouring triangles gives exactly opposite values.
struct Edge {
    float a, b, c;
    bool topLeft;

    float at(float x, float y) const { return a * x + b * y + c; }
    bool inside(float x, float y) const {
        float e = at(x, y);
        return e > 0 || (e == 0 && topLeft);
    }
};

Edge makeEdge(PixelVertex p, PixelVertex q, bool flipSign) {
    bool swapped = (q.x < p.x) || (q.x == p.x && q.y < p.y);
    if (swapped) std::swap(p, q);
    float a = q.y - p.y;
    float b = p.x - q.x;
    float c = -(a * p.x + b * p.y);
    if (swapped != flipSign) {
        a = -a;
        b = -b;
        c = -c;
    }
    return {a, b, c, a > 0 || (a == 0 && b > 0)};
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

// Attributes across a polygon: point = origin + s * (pa - origin) + t * (pb - origin).
struct Shading {
    float s0, sx, sy;  // s = s0 + sx * x + sy * y at pixel centres
    float t0, tx, ty;
    float u[3], v[3];              // uv = base + s * along + t * across (index 0, 1, 2)
    float col[4][4];               // colour = c0 + s*cs + t*ct + s*t*cst, per channel r, g, b, a
    bool uniformColor;
    std::array<int, 4> flatColor;  // used when uniformColor
};

class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(Size logical, float ppp) : logical_(logical), ppp_(ppp > 0 ? ppp : 1.0f) {
        width_ = std::max(1, int(std::lround(logical.width * ppp_)));
        height_ = std::max(1, int(std::lround(logical.height * ppp_)));
        scaleX_ = logical.width > 0 ? float(width_) / logical.width : 1.0f;
        scaleY_ = logical.height > 0 ? float(height_) / logical.height : 1.0f;
        back_ = Image(width_, height_, {0, 0, 0, 255});
        front_ = back_;
        clearClip();
    }

    Size logicalSize() const override { return logical_; }
    float pixelsPerPoint() const override { return ppp_; }

    void beginFrame(Color4B clear) override {
        uint8_t* p = back_.pixels.data();
        const size_t n = back_.pixels.size();
        for (size_t i = 0; i < n; i += 4) {
            p[i] = clear.r;
            p[i + 1] = clear.g;
            p[i + 2] = clear.b;
            p[i + 3] = clear.a;
        }
        clearClip();
    }

    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override;

    void setClip(const Rect& r) override {
        if (surface_) return;  // a surface is drawn whole
        clip_.x0 = std::clamp(int(std::lround(r.minX() * scaleX_)), 0, width_);
        clip_.x1 = std::clamp(int(std::lround(r.maxX() * scaleX_)), 0, width_);
        clip_.y0 = std::clamp(int(std::lround(float(height_) - r.maxY() * scaleY_)), 0, height_);
        clip_.y1 = std::clamp(int(std::lround(float(height_) - r.minY() * scaleY_)), 0, height_);
    }
    void clearClip() override { clip_ = {0, 0, width_, height_}; }

    void endFrame() override { std::swap(front_.pixels, back_.pixels); }

    Image readPixels() override { return front_; }

    bool beginSurface(Texture& surface, Size points, bool clear) override;
    void endSurface() override;

private:
    PixelVertex toPixels(Vec2 p) const { return {p.x * scaleX_, float(height_) - p.y * scaleY_}; }

    void fillPolygon(const PixelVertex* poly, int count, const Edge* edges, const Shading& sh,
                     const Texture* texture, BlendMode blend);

    Size logical_;
    float ppp_;
    int width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Image back_, front_;
    PixelBox clip_;

    // While a surface is drawn its pixels stand in for back_ (swapped, not copied).
    struct FrameTarget {
        int width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
        PixelBox clip;
    };
    Texture* surface_ = nullptr;
    FrameTarget frame_;
};

bool SoftwareRenderer::beginSurface(Texture& surface, Size points, bool clear) {
    Image& pixels = surface.surfacePixels();
    if (surface_ || pixels.empty() || !(points.width > 0) || !(points.height > 0)) return false;
    const size_t bytes = size_t(pixels.width) * size_t(pixels.height) * 4;
    if (pixels.pixels.size() != bytes) {
        pixels.pixels.assign(bytes, 0);
    } else if (clear) {
        std::fill(pixels.pixels.begin(), pixels.pixels.end(), uint8_t{0});
    }
    frame_ = {width_, height_, scaleX_, scaleY_, clip_};
    surface_ = &surface;
    std::swap(back_, pixels);
    width_ = back_.width;
    height_ = back_.height;
    scaleX_ = float(width_) / points.width;
    scaleY_ = float(height_) / points.height;
    clearClip();
    return true;
}

void SoftwareRenderer::endSurface() {
    if (!surface_) return;
    std::swap(back_, surface_->surfacePixels());
    surface_ = nullptr;
    width_ = frame_.width;
    height_ = frame_.height;
    scaleX_ = frame_.scaleX;
    scaleY_ = frame_.scaleY;
    clip_ = frame_.clip;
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
        for (int k = 0; k < 4; ++k) sh.col[3][k] = float(inAB[k]) - float(inA[k]) - float(inB[k]) + float(in0[k]);
    }
    sh.uniformColor = c0 == ca && c0 == cb && (!cab || *cab == c0);
    sh.flatColor = {c0.r, c0.g, c0.b, c0.a};
}

// Fills sh's s/t mapping for the frame origin, pa, pb; false when they are collinear.
bool setFrame(Shading& sh, PixelVertex o, PixelVertex pa, PixelVertex pb) {
    float ax = pa.x - o.x, ay = pa.y - o.y, bx = pb.x - o.x, by = pb.y - o.y;
    float det = ax * by - bx * ay;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    // [s t] = M^-1 (p - o)
    sh.sx = by * inv;
    sh.sy = -bx * inv;
    sh.tx = -ay * inv;
    sh.ty = ax * inv;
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

void SoftwareRenderer::drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) {
    if (texture && texture->image().empty()) return;
    if (surface_ && texture == surface_) return;  // a surface never draws itself into itself
    PixelVertex p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i].position);

    const Vertex& bl = corners[0];
    const Vertex& br = corners[1];
    const Vertex& tr = corners[2];
    const Vertex& tl = corners[3];

    bool parallelogram = nearlyEqual(p[0].x + p[2].x, p[1].x + p[3].x, 1e-3f) &&
                         nearlyEqual(p[0].y + p[2].y, p[1].y + p[3].y, 1e-3f);
    if (parallelogram && texture) {
        parallelogram = nearlyEqual(bl.uv.x + tr.uv.x, br.uv.x + tl.uv.x, 1e-3f) &&
                        nearlyEqual(bl.uv.y + tr.uv.y, br.uv.y + tl.uv.y, 1e-3f);
    }

    // Orientation decides which side of each edge is inside (an edge's E is minus this area).
    auto signedArea = [](PixelVertex a, PixelVertex b, PixelVertex c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };

    if (parallelogram) {
        Shading sh{};
        if (!setFrame(sh, p[0], p[1], p[3])) return;
        setUv(sh, bl.uv, br.uv, tl.uv);
        setColors(sh, bl.color, br.color, tl.color, &tr.color);
        bool flip = signedArea(p[0], p[1], p[2]) > 0;
        Edge edges[4];
        for (int i = 0; i < 4; ++i) edges[i] = makeEdge(p[i], p[(i + 1) % 4], flip);
        fillPolygon(p, 4, edges, sh, texture, blend);
        return;
    }

    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : tris) {
        PixelVertex q[3] = {p[tri[0]], p[tri[1]], p[tri[2]]};
        float area = signedArea(q[0], q[1], q[2]);
        if (area == 0) continue;
        Shading sh{};
        if (!setFrame(sh, q[0], q[1], q[2])) continue;
        const Vertex& v0 = corners[tri[0]];
        const Vertex& v1 = corners[tri[1]];
        const Vertex& v2 = corners[tri[2]];
        setUv(sh, v0.uv, v1.uv, v2.uv);
        setColors(sh, v0.color, v1.color, v2.color, nullptr);
        Edge edges[3];
        for (int i = 0; i < 3; ++i) edges[i] = makeEdge(q[i], q[(i + 1) % 3], area > 0);
        fillPolygon(q, 3, edges, sh, texture, blend);
    }
}

int64_t toFixed(float f) {
    if (!(f == f)) return 0;  // NaN
    return int64_t(std::clamp(f, -1e9f, 1e9f) * 65536.0f);
}

void SoftwareRenderer::fillPolygon(const PixelVertex* poly, int count, const Edge* edges, const Shading& sh,
                                   const Texture* texture, BlendMode blend) {
    float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, poly[i].x);
        maxX = std::max(maxX, poly[i].x);
        minY = std::min(minY, poly[i].y);
        maxY = std::max(maxY, poly[i].y);
    }
    if (!(maxX > minX) || !(maxY > minY)) return;  // also rejects NaN
    if (maxX < float(clip_.x0) || minX > float(clip_.x1) || maxY < float(clip_.y0) || minY > float(clip_.y1)) return;
    // Clamped as floats first: far-off corners must not overflow the integer conversion.
    const int bx0 = int(std::floor(std::max(minX, float(clip_.x0))));
    const int bx1 = int(std::ceil(std::min(maxX, float(clip_.x1))));
    const int by0 = int(std::floor(std::max(minY, float(clip_.y0))));
    const int by1 = int(std::ceil(std::min(maxY, float(clip_.y1))));
    if (bx0 >= bx1 || by0 >= by1) return;

    const Image* tex = texture ? &texture->image() : nullptr;
    const bool additive = blend == BlendMode::Additive;
    const bool perPixelColor = !sh.uniformColor;
    const int* flat = sh.flatColor.data();
    const bool tint = flat[0] != 255 || flat[1] != 255 || flat[2] != 255;
    if (!perPixelColor && flat[3] == 0) return;

    auto insideAll = [&](float x, float y) {
        for (int i = 0; i < count; ++i) {
            if (!edges[i].inside(x, y)) return false;
        }
        return true;
    };
    auto colorAt = [&](float s, float t, int c[4]) {
        const float st = s * t;
        for (int k = 0; k < 4; ++k) {
            float v = sh.col[0][k] + s * sh.col[1][k] + t * sh.col[2][k] + st * sh.col[3][k];
            c[k] = std::clamp(int(std::lround(v)), 0, 255);
        }
    };

    uint8_t* frame = back_.pixels.data();
    for (int y = by0; y < by1; ++y) {
        const float yc = float(y) + 0.5f;
        // Analytic span of the row, then corrected by exact tests at its two ends.
        float lo = float(bx0), hi = float(bx1 - 1);
        bool empty = false;
        for (int i = 0; i < count && !empty; ++i) {
            const Edge& e = edges[i];
            const float rowC = e.b * yc + e.c;
            if (e.a > 0) {
                lo = std::max(lo, std::ceil(-rowC / e.a - 0.5f));
            } else if (e.a < 0) {
                hi = std::min(hi, std::floor(-rowC / e.a - 0.5f));
            } else if (rowC < 0 || (rowC == 0 && !e.topLeft)) {
                empty = true;
            }
        }
        if (empty || !(lo <= hi + 1)) continue;
        int xs = int(std::max(lo, float(bx0)));
        int xe = int(std::min(hi, float(bx1 - 1)));
        while (xs > bx0 && insideAll(float(xs - 1) + 0.5f, yc)) --xs;
        while (xs <= xe && !insideAll(float(xs) + 0.5f, yc)) ++xs;
        while (xe < bx1 - 1 && insideAll(float(xe + 1) + 0.5f, yc)) ++xe;
        while (xe >= xs && !insideAll(float(xe) + 0.5f, yc)) --xe;
        if (xs > xe) continue;

        const int n = xe - xs + 1;
        const float xc = float(xs) + 0.5f;
        float s = sh.s0 + sh.sx * xc + sh.sy * yc;
        float t = sh.t0 + sh.tx * xc + sh.ty * yc;
        uint8_t* d = frame + (size_t(y) * size_t(width_) + size_t(xs)) * 4;

        if (!tex) {
            if (!perPixelColor && !additive && flat[3] == 255) {
                const uint32_t c = uint32_t(flat[0]) | uint32_t(flat[1]) << 8 | uint32_t(flat[2]) << 16 | 0xFF000000u;
                for (int i = 0; i < n; ++i) storePixel(d + size_t(i) * 4, c);
                continue;
            }
            for (int i = 0; i < n; ++i, s += sh.sx, t += sh.tx, d += 4) {
                int c[4] = {flat[0], flat[1], flat[2], flat[3]};
                if (perPixelColor) colorAt(s, t, c);
                if (c[3] != 0) blendPixel(d, c[0], c[1], c[2], c[3], additive);
            }
            continue;
        }

        const float u = sh.u[0] + s * sh.u[1] + t * sh.u[2];
        const float v = sh.v[0] + s * sh.v[1] + t * sh.v[2];
        const float du = sh.sx * sh.u[1] + sh.tx * sh.u[2];
        const float dv = sh.sx * sh.v[1] + sh.tx * sh.v[2];
        if (!perPixelColor) {
            const int64_t fu = toFixed(u), fv = toFixed(v), fdu = toFixed(du), fdv = toFixed(dv);
            if (additive) {
                if (tint) texturedRow<true, true>(d, n, fu, fv, fdu, fdv, tex->pixels.data(), tex->width, tex->height, flat);
                else texturedRow<true, false>(d, n, fu, fv, fdu, fdv, tex->pixels.data(), tex->width, tex->height, flat);
            } else {
                if (tint) texturedRow<false, true>(d, n, fu, fv, fdu, fdv, tex->pixels.data(), tex->width, tex->height, flat);
                else texturedRow<false, false>(d, n, fu, fv, fdu, fdv, tex->pixels.data(), tex->width, tex->height, flat);
            }
            continue;
        }
        // Per-corner colours over a texture: the general (slow) path.
        float uu = u, vv = v;
        for (int i = 0; i < n; ++i, s += sh.sx, t += sh.tx, uu += du, vv += dv, d += 4) {
            const int tx = std::clamp(int(std::floor(uu)), 0, tex->width - 1);
            const int ty = std::clamp(int(std::floor(vv)), 0, tex->height - 1);
            const uint8_t* texel = tex->pixels.data() + (size_t(ty) * size_t(tex->width) + size_t(tx)) * 4;
            if (texel[3] == 0) continue;
            int c[4];
            colorAt(s, t, c);
            const int a = div255(texel[3] * c[3]);
            if (a != 0) blendPixel(d, div255(texel[0] * c[0]), div255(texel[1] * c[1]), div255(texel[2] * c[2]), a, additive);
        }
    }
}

}  // namespace

std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint) {
    return std::make_unique<SoftwareRenderer>(logicalSize, pixelsPerPoint);
}

}  // namespace lantern
