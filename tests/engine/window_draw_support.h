// Drawing helpers of the window tests: colours, a title no other run uses, quads over a
// rectangle of points, a four-colour texture, and reading a picture's pixel under a point.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "lantern/renderer.h"

namespace lantern::testing {

inline constexpr Color4B kClear{0, 0, 64, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};

inline std::string uniqueTitle(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "lantern-%s-%d", what, int(getpid()));
    return buf;
}

// The pixel of the picture under a logical point (pixel rows top first).
inline Color4B pixelAt(const Image& image, Size logical, Vec2 p) {
    float sx = float(image.width) / logical.width, sy = float(image.height) / logical.height;
    int x = int(p.x * sx), y = int((logical.height - p.y) * sy);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    const uint8_t* px = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {px[0], px[1], px[2], px[3]};
}

inline std::string describe(Color4B c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return buf;
}

inline bool near(Color4B a, Color4B b, int tolerance) {
    auto d = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

inline void quad(Renderer& r, const Texture* t, Rect box, Color4B color, BlendMode blend = BlendMode::Normal) {
    float tw = t ? float(t->width()) : 0, th = t ? float(t->height()) : 0;
    const Vertex corners[4] = {{{box.minX(), box.minY()}, {0, th}, color},
                               {{box.maxX(), box.minY()}, {tw, th}, color},
                               {{box.maxX(), box.maxY()}, {tw, 0}, color},
                               {{box.minX(), box.maxY()}, {0, 0}, color}};
    r.drawQuad(t, corners, blend);
}

// Quarters red, green on top, blue, white below: shows that uv (0, 0) is the image's top-left.
// (8 x 8 rather than 2 x 2: SDL's software renderer smears 2 x 2 textures into one texel.)
inline Texture fourColours() {
    constexpr int kSide = 8;
    Image image;
    image.width = kSide;
    image.height = kSide;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool right = x >= kSide / 2, bottom = y >= kSide / 2;
            Color4B c = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture(std::move(image), "four-colours");
}

}  // namespace lantern::testing
