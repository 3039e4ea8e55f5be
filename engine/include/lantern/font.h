// TrueType text rasterized into images: colour, outline, a box with alignment, line breaks and
// word wrap. Opened fonts are cached by (file, pixel size, outline).
#pragma once

#include <string>

#include "lantern/color.h"
#include "lantern/geometry.h"
#include "lantern/image.h"

namespace lantern {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontPath;  // resolved through the asset search path
    float fontSize = 24;   // points
    Color4B color = {255, 255, 255, 255};
    float outlineWidth = 0;  // points; 0 = none
    Color4B outlineColor = {0, 0, 0, 255};
    // Zero: the image fits the text. A width wraps words at it; a height fixes the image height.
    Size box;
    TextAlign align = TextAlign::Center;
    TextVAlign verticalAlign = TextVAlign::Top;

    bool operator==(const TextStyle&) const = default;
};

// Text as an image of (points x scale) pixels. A missing font is logged, reported as a missing
// "font" and gives an empty image; empty text gives an empty image too (but keeps a set box).
Image renderText(const std::string& utf8, const TextStyle& style, float scale = 1.0f);

// Pixels per point at which labels rasterize their text (default 1); a window drawn at twice the
// logical size sets 2 to keep text sharp.
void setTextPixelScale(float scale);
float textPixelScale();

// Whether the font file opens (reports nothing).
bool fontLoads(const std::string& path);

// Closes every cached font.
void clearFontCache();

}  // namespace lantern
