// Text rasterization: line layout, word wrap, outline and box alignment over the platform's font
// rasteriser (platform/font_raster.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "lantern/font.h"
#include "platform/font_raster.h"

namespace lantern {
namespace {

using platform::RasterFont;

// Turns UTF-8 text into a single image. renderText opens a fill font and, for an outline, a stroke
// font, has layoutLines break the text using the fill font's widths, sizes the canvas from the box
// or the content, and blits line by line. The pixel scale kept here is only stored and handed
// back; renderText works from its own scale argument.
float pixelScale = 1.0f;

// Splits on '\n' and, when maxWidth > 0, wraps greedily at spaces. A word wider than the box
// keeps a line of its own.
std::vector<std::string> layoutLines(RasterFont* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <=, empty text still gives one empty line, and "a\n" gives "a" and an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0 || platform::rasterTextWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos < paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // The empty check stops an overwide first word from pushing a blank line ahead of
                // itself.
                if (!line.empty() && platform::rasterTextWidth(font, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

Image renderText(const std::string& utf8, const TextStyle& style, float scale) {
    // Written as a negation so that NaN also falls back to 1.
    if (!(scale > 0)) scale = 1;
    const int pixelSize = std::max(1, int(std::lround(style.fontSize * scale)));
    const int outline = std::max(0, int(std::lround(style.outlineWidth * scale)));
    const int boxW = std::max(0, int(std::lround(style.box.width * scale)));
    const int boxH = std::max(0, int(std::lround(style.box.height * scale)));

    RasterFont* fill = platform::openRasterFont(style.fontPath, pixelSize, 0, false);
    RasterFont* stroke =
        outline > 0 && fill ? platform::openRasterFont(style.fontPath, pixelSize, outline, true) : nullptr;
    if (!fill) return {};

    // The outline takes room on both sides: a box of 200 with outline 3 wraps at 194. Zero or less
    // turns wrapping off.
    const auto lines = layoutLines(fill, utf8, boxW > 0 ? boxW - 2 * outline : 0);
    const int lineSkip = std::max(1, platform::rasterLineSkip(fill));
    int contentW = 0;
    for (const auto& l : lines) contentW = std::max(contentW, platform::rasterTextWidth(fill, l));
    contentW += 2 * outline;
    const int contentH = int(lines.size()) * lineSkip + 2 * outline;

    const int width = boxW > 0 ? boxW : contentW;
    const int height = boxH > 0 ? boxH : contentH;
    // Empty text yields no image unless a box dimension was given; a full box then yields a blank
    // canvas of that size.
    if (width <= 0 || height <= 0 || (utf8.empty() && boxW == 0 && boxH == 0)) return {};
    // Starts as the text colour at zero alpha, so filtering at glyph edges does not mix in black.
    Image canvas(width, height, {style.color.r, style.color.g, style.color.b, 0});

    int top = 0;
    // Goes negative when the text is taller than the box: height 100 with content 140 starts at
    // -20, overflowing equally above and below.
    if (style.verticalAlign == TextVAlign::Center) top = (height - contentH) / 2;
    if (style.verticalAlign == TextVAlign::Bottom) top = height - contentH;

    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = platform::rasterTextWidth(fill, lines[i]) + 2 * outline;
        int left = 0;
        if (style.align == TextAlign::Center) left = (width - w) / 2;
        if (style.align == TextAlign::Right) left = width - w;
        const int y = top + int(i) * lineSkip;
        // The stroke goes first so the fill lands on top of it; the fill is shifted by the outline
        // width to sit centred within the stroke.
        if (stroke) platform::rasterBlitLine(canvas, stroke, lines[i], style.outlineColor, left, y);
        platform::rasterBlitLine(canvas, fill, lines[i], style.color, left + outline, y + outline);
    }
    return canvas;
}

void setTextPixelScale(float scale) { pixelScale = scale > 0 ? scale : 1.0f; }
float textPixelScale() { return pixelScale; }

bool fontLoads(const std::string& path) { return platform::openRasterFont(path, 12, 0, true) != nullptr; }

// No function here holds a font handle between calls, so the next renderText opens its fonts
// again.
void clearFontCache() { platform::closeRasterFonts(); }

}  // namespace lantern
