// Helpers of the drawing tests: render a node tree off-screen and look at pixels in points.
#pragma once

#include <functional>
#include <memory>

#include "lantern/image.h"
#include "lantern/node.h"
#include "lantern/renderer.h"
#include "lantern/screenshot.h"

namespace rendertest {

using lantern::Color4B;

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

// The pixel covering point (x, y) of a 1 pixel-per-point frame (origin bottom-left).
inline Color4B atPoint(const lantern::Image& img, float x, float y) { return img.at(int(x), img.height - 1 - int(y)); }

inline int countPixels(const lantern::Image& img, const std::function<bool(Color4B)>& pred) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pred(img.at(x, y))) ++n;
    return n;
}

inline bool near(Color4B a, Color4B b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A solid texture of w x h pixels.
inline std::shared_ptr<lantern::Texture> solidTexture(int w, int h, Color4B c = kWhite) {
    return std::make_shared<lantern::Texture>(lantern::Image(w, h, c), "solid");
}

// Bounds in points of the pixels matching pred: {minX, minY, width, height}; empty if none.
inline lantern::Rect inkBounds(const lantern::Image& img, const std::function<bool(Color4B)>& pred) {
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pred(img.at(x, y))) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {float(x0), float(img.height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

}  // namespace rendertest
