// Reverses PNG's row filters (None, Sub, Up, Average, Paeth) for 8-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lantern {

// One row of rowBytes bytes: in holds the filtered bytes (after the filter type byte), prev the
// row above already unfiltered (zeros for the first row), out receives the row; bpp is the bytes
// per pixel (1 to 4). With bpp 3 the row is worked 4 bytes at a time: in, prev and out must each
// have one byte readable (and out writable) past rowBytes. out may also lie at or before in, in
// the same buffer (rows unfiltered in place, each moved back over the filter type bytes): every
// group of bytes is read before it is written. false for an unknown filter type.
bool unfilterRow(uint8_t filter, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes, int bpp);

}  // namespace lantern
