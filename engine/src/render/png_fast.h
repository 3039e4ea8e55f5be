// The fast PNG decoder for the files the asset generator writes: 8-bit grey, grey+alpha, RGB or
// RGBA, not interlaced, no transparency chunk. Chunks are walked and CRC-checked here, the joined
// image data inflated whole by libdeflate, and the rows unfiltered straight into the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lantern/image.h"

namespace lantern {

enum class FastPng {
    Decoded,      // out holds the pixels
    Unsupported,  // a layout this path does not take; out untouched, for the general decoder
    Failed,       // broken data; error says what
};

// bytes already checked by declaredImageSize, declaring width x height (both non-zero).
FastPng decodePngFast(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, Image& out,
                      std::string& error);

}  // namespace lantern
