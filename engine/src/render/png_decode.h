// PNG decoding straight into an Image's RGBA8 buffer through libpng: no intermediate surface, no
// conversion pass, no second copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lantern/image.h"

namespace lantern {

// Decodes a whole PNG file already checked by declaredImageSize (width x height as declared).
// Palette, grey and 16-bit images come out as RGBA8 with opaque alpha where the file has none.
// An empty image and the reason in error when libpng rejects the data.
Image decodePng(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, std::string& error);

}  // namespace lantern
