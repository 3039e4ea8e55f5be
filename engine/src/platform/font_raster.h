// The font rasteriser under the text layout (render/text_raster.cpp): open faces by file, size and
// outline, measure and draw one line. Backed by SDL2_ttf in sdl2_ttf_font_raster.cpp.
#pragma once

#include <string>

#include "lantern/color.h"
#include "lantern/image.h"

namespace lantern::platform {

struct RasterFont;  // one open face at one pixel size and outline width

// Cached by (file, size, outline); null when the file is missing or unreadable. The first failure
// of a path is logged and reported as a missing asset unless quiet.
RasterFont* openRasterFont(const std::string& path, int pixelSize, int outline, bool quiet);
int rasterTextWidth(RasterFont* font, const std::string& s);
int rasterLineSkip(RasterFont* font);
// Draws the line in colour with straight-alpha "over" onto the canvas at (x, y) (top-left).
void rasterBlitLine(Image& canvas, RasterFont* font, const std::string& line, Color4B color, int x, int y);
// Closes every open face and forgets the failures.
void closeRasterFonts();

}  // namespace lantern::platform
