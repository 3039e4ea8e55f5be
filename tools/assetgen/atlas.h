// Rendering of manifest images into surfaces, atlas and property-list output, contact sheets.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "manifest.h"
#include "png_write.h"

namespace assetgen {

struct Rendered {
    const ImageEntry* entry = nullptr;
    cairo_surface_t* surface = nullptr;  // owned
    int w = 0, h = 0;                    // pixels
};

// Draws the image at the given pixel scale (1 full set, 0.5 half set). Unknown recipes draw a
// labelled placeholder and report it in `error`.
Rendered renderImage(const ImageEntry& entry, double scale, std::string& error);
void releaseRendered(std::vector<Rendered>& images);

// Writes folder/pack.png and folder/pack.plist; false with a message when it does not fit.
bool writePack(const std::string& folder, const std::string& pack, std::vector<Rendered*>& images, std::string& error);
// A review sheet: every frame of the pack as a labelled thumbnail on a checkerboard.
void writeContactSheet(const std::string& file, const std::string& title, const std::vector<Rendered*>& images);

}  // namespace assetgen
