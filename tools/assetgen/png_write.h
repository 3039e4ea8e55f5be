// PNG files of cairo image surfaces, with the row filters chosen for fast loading.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// ARGB32 as RGBA (alpha un-premultiplied), RGB24 as RGB; other formats through cairo's writer.
// Creates the folder; false when the file cannot be written.
bool writePng(cairo_surface_t* s, const std::string& file);

}  // namespace assetgen
