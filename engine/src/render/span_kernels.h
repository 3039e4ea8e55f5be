// Span kernels chosen once by what the processor has: AVX2 (eight pixels a step) where it is
// there, SSE2 (four) as the floor, plain C elsewhere. Every choice gives the same pixels.
#pragma once

#include <cstdint>

namespace lantern::raster {

// How a row walks the texture: anywhere, along one texture row, or texel after texel (1:1).
enum class TexelWalk { Scattered, OneRow, Contiguous };

// Blends a texture row into the target several pixels a step, as overFourAtATime() does;
// returns how many pixels it did (the caller finishes the rest).
using TexturedRowKernel = int (*)(uint8_t* d, int n, int64_t u, int64_t v, int64_t du, int64_t dv,
                                  const uint8_t* texels, int tw, const int* color);
// The eight-pixel kernels, indexed by texturedRowIndex(), or null where the processor has no AVX2.
const TexturedRowKernel* wideTexturedRows();
constexpr int texturedRowIndex(bool modulate, TexelWalk walk, bool additive, bool swap) {
    return ((int(modulate) * 3 + int(walk)) * 2 + int(additive)) * 2 + int(swap);
}

// n pixels of one colour (rgb as the target orders its bytes, coverage a, 0 < a < 255) blended
// over the target with normal blending: opaque pixels two channels at a time, as blendPixel()
// does; a pixel that is not opaque by the exact formula.
void overlaySpan(uint8_t* d, int n, const int rgb[3], int a);

// The widest kernels this processor runs ("avx2", "sse2" or "scalar"), for benchmarks' tables.
const char* spanKernelName();

}  // namespace lantern::raster
