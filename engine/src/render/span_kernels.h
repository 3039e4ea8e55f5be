// Span kernels chosen once by what the processor has: AVX2 (eight pixels a step) where it is
// there, SSE2 (four) as the floor, plain C elsewhere. Every choice gives the same pixels.
#pragma once

#include <cstdint>

namespace lantern::raster {

// n pixels of one colour (rgb as the target orders its bytes, coverage a, 0 < a < 255) blended
// over the target with normal blending: opaque pixels two channels at a time, as blendPixel()
// does; a pixel that is not opaque by the exact formula.
void overlaySpan(uint8_t* d, int n, const int rgb[3], int a);

// The widest kernels this processor runs ("avx2", "sse2" or "scalar"), for benchmarks' tables.
const char* spanKernelName();

}  // namespace lantern::raster
