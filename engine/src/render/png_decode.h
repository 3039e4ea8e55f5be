// PNG decoding straight into an Image's RGBA8 buffer: no intermediate surface, no conversion pass,
// no second copy. The generator's layouts take the fast path (png_fast.h), the rest libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lantern/image.h"

namespace lantern {

// Decodes a whole PNG file already checked by declaredImageSize (width x height as declared).
// Palette, grey and 16-bit images come out as RGBA8 with opaque alpha where the file has none.
// An empty image and the reason in error when the data is broken.
Image decodePng(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, std::string& error);

// The same through libpng alone, for every layout: decodePng's fallback and the fast path's reference.
Image decodePngLibpng(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, std::string& error);

}  // namespace lantern
