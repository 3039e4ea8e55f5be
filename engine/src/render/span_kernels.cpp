// The uniform-colour overlay: target = (colour * a + target * (255 - a)) / 255, rounded as
// div255() does, with x86 vector units picked at run time.
#include "span_kernels.h"

#include <cstdlib>
#include <cstring>

#include "pixel_blend.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The vector code relies on the target attribute and the __builtin_cpu calls, which GCC and Clang
// provide. Without this macro only overlayScalar() is built and choose() returns the defaults of
// Kernels.
#define LANTERN_X86_DISPATCH 1
#include <immintrin.h>
#endif

namespace lantern::raster {
namespace {

// Besides being the fallback kernel, this finishes the vector kernels' leftovers and takes any
// group that holds a pixel that is not opaque. With n at 0 it does nothing.
void overlayScalar(uint8_t* d, int n, const int rgb[3], int a) {
    for (int i = 0; i < n; ++i, d += 4) blendPixel(d, rgb[0], rgb[1], rgb[2], a, false);
}

#if defined(LANTERN_X86_DISPATCH)
void overlaySse2(uint8_t* d, int n, const int rgb[3], int a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    // Multiplying by 257 and keeping the high 16 bits divides by 255. For colour 200, a 128 and
    // target 100: 25600 + 128 + 100 * 127 = 38428, and 38428 * 257 >> 16 = 150.
    const __m128i by257 = _mm_set1_epi16(257);
    // colour * a + 128 per channel (the rounding folded in); alpha lanes give 255 after the OR.
    const __m128i src = _mm_set_epi16(0, short(rgb[2] * a + 128), short(rgb[1] * a + 128), short(rgb[0] * a + 128), 0,
                                      short(rgb[2] * a + 128), short(rgb[1] * a + 128), short(rgb[0] * a + 128));
    // The two weights add up to 255, so a lane's sum is at most 255 * 255 + 128 = 65153 and fits
    // 16 unsigned bits. The casts to short only keep the bits.
    const __m128i inv = _mm_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 4 <= n; i += 4, d += 16) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // The formula below holds only over an opaque target, so one other pixel sends all four to
        // the scalar path. That call gets a copy of d; the loop header still moves on.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, opaque), opaque)) != 0xFFFF) {
            overlayScalar(d, 4, rgb, a);
            continue;
        }
        const __m128i lo =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv), src), by257);
        const __m128i hi =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv), src), by257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    overlayScalar(d, n - i, rgb, a);
}

// Allows AVX2 instructions in the marked function alone, the rest of the file keeping the build's
// baseline. Such a function may run only after choose() has found AVX2.
#define LANTERN_AVX2 __attribute__((target("avx2")))

// Rounded division by 255 in each 16-bit lane. Inputs go up to 255 * 255 = 65025, so adding 128
// cannot wrap.
LANTERN_AVX2 inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
// Copies the alpha word of each unpacked pixel over its four channels: the low shuffle serves the
// first pixel of each 128-bit half, the high shuffle the second.
LANTERN_AVX2 inline __m256i alphaOf16(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
LANTERN_AVX2 inline bool allLanes(__m256i a, __m256i b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }

// overFourAtATime() eight pixels a step: the same arithmetic on twice the lanes (unpack and pack
// work within each 128-bit half, so every pixel comes back to its place); the last four to
// seven pixels by overFourAtATime().
template <bool Modulate, TexelWalk Walk, bool Additive, bool Swap>
LANTERN_AVX2 int overEightAtATime(uint8_t* d, int n, int64_t u, int64_t v, int64_t du, int64_t dv,
                                  const uint8_t* texels, int tw, const int* color) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i redBlue = _mm256_set1_epi32(0x00FF00FF);
    const __m256i all255 = _mm256_set1_epi16(255);
    // These are read even when Modulate is false, so color must point at four values. They
    // multiply texels after the red and blue swap, so they must be in the target's byte order.
    const short c0 = short(color[0]), c1 = short(color[1]), c2 = short(color[2]), c3 = short(color[3]);
    const __m256i color16 = _mm256_set_epi16(c3, c2, c1, c0, c3, c2, c1, c0, c3, c2, c1, c0, c3, c2, c1, c0);
    const size_t stride = size_t(tw);
    // u and v are 16.16 fixed point: v = 0x28000 is texture row 2. The row is found once, since
    // only the walks that stay on one row use it.
    const uint8_t* row = texels + size_t(v >> 16) * stride * 4;
    int i = 0;
    for (; i + 8 <= n; i += 8, d += 32) {
        __m256i src;
        if constexpr (Walk == TexelWalk::Contiguous) {
            // Takes eight neighbouring texels in one load, which is right only when du is exactly
            // one texel (65536).
            src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + size_t(u >> 16) * 4));
            u += 8 * du;
        } else {
            uint32_t t[8];
            if constexpr (Walk == TexelWalk::OneRow) {
                for (int k = 0; k < 8; ++k, u += du) t[k] = loadPixel(row + size_t(u >> 16) * 4);
            } else {
                for (int k = 0; k < 8; ++k, u += du, v += dv) {
                    t[k] = loadPixel(texels + (size_t(v >> 16) * stride + size_t(u >> 16)) * 4);
                }
            }
            src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
        }
        if constexpr (Swap) {
            // Exchanges bytes 0 and 2 of each pixel and leaves green and alpha alone: 0xFF302010
            // becomes 0xFF102030.
            const __m256i rb = _mm256_and_si256(src, redBlue);
            src = _mm256_or_si256(_mm256_andnot_si256(redBlue, src),
                                  _mm256_or_si256(_mm256_srli_epi32(rb, 16), _mm256_slli_epi32(rb, 16)));
        }
        if constexpr (Modulate) {
            const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), color16));
            const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), color16));
            src = _mm256_packus_epi16(lo, hi);
        }
        const __m256i srcAlpha = _mm256_and_si256(src, opaque);
        if constexpr (Additive) {
            // Nothing to add in these eight pixels. Skipping is fine here because u and v were
            // already advanced when the texels were fetched.
            if (allLanes(srcAlpha, zero)) continue;
            const __m256i lo = _mm256_unpacklo_epi8(src, zero), hi = _mm256_unpackhi_epi8(src, zero);
            __m256i add = _mm256_packus_epi16(div255x16(_mm256_mullo_epi16(lo, alphaOf16(lo))),
                                              div255x16(_mm256_mullo_epi16(hi, alphaOf16(hi))));
            // The multiplication also scaled alpha by itself (128 would become 64), so the
            // source's own alpha is put back. The saturating add then stops each channel at 255.
            add = _mm256_or_si256(_mm256_andnot_si256(opaque, add), srcAlpha);
            const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_adds_epu8(dst, add));
            continue;
        }
        // Opaque texels replace the target, so its alpha does not matter and it is not even read.
        if (allLanes(srcAlpha, opaque)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), src);
            continue;
        }
        if (allLanes(srcAlpha, zero)) continue;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
        // Stops before writing this group, so i counts finished pixels only and the caller resumes
        // at the first of these eight.
        if (!allLanes(_mm256_and_si256(dst, opaque), opaque)) return i;
        const __m256i slo = _mm256_unpacklo_epi8(src, zero), shi = _mm256_unpackhi_epi8(src, zero);
        const __m256i alo = alphaOf16(slo), ahi = alphaOf16(shi);
        // Source and target weights add up to 255 in each lane, which keeps the sum within what
        // div255x16() accepts.
        const __m256i lo = div255x16(
            _mm256_add_epi16(_mm256_mullo_epi16(slo, alo),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(all255, alo))));
        const __m256i hi = div255x16(
            _mm256_add_epi16(_mm256_mullo_epi16(shi, ahi),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(all255, ahi))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    // d, u and v already stand at pixel i here, so the narrower kernel continues from them and its
    // count is added to i.
    if (n - i >= 4) {
        i += overFourAtATime<Modulate, Walk, Additive, Swap>(d, n - i, u, v, du, dv, texels, tw, color);
    }
    return i;
}

template <bool Modulate, TexelWalk Walk, bool Additive, bool Swap>
void addWide(TexturedRowKernel* table) {
    // The slot comes from the same function readers index with, so the two cannot drift apart.
    // Modulate, OneRow, not additive, swapped: ((3 + 1) * 2 + 0) * 2 + 1 = 17.
    table[texturedRowIndex(Modulate, Walk, Additive, Swap)] = overEightAtATime<Modulate, Walk, Additive, Swap>;
}

template <bool Modulate, TexelWalk Walk>
void addWideBlends(TexturedRowKernel* table) {
    addWide<Modulate, Walk, false, false>(table);
    addWide<Modulate, Walk, false, true>(table);
    addWide<Modulate, Walk, true, false>(table);
    addWide<Modulate, Walk, true, true>(table);
}

struct WideRows {
    // Sized by the highest index, 23, plus one. The constructor's six calls add four kernels each
    // and fill all 24 slots; a new TexelWalk value needs its calls here too.
    TexturedRowKernel table[texturedRowIndex(true, TexelWalk::Contiguous, true, true) + 1] = {};
    WideRows() {
        addWideBlends<false, TexelWalk::Scattered>(table);
        addWideBlends<false, TexelWalk::OneRow>(table);
        addWideBlends<false, TexelWalk::Contiguous>(table);
        addWideBlends<true, TexelWalk::Scattered>(table);
        addWideBlends<true, TexelWalk::OneRow>(table);
        addWideBlends<true, TexelWalk::Contiguous>(table);
    }
};

LANTERN_AVX2 void overlayAvx2(uint8_t* d, int n, const int rgb[3], int a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i by257 = _mm256_set1_epi16(257);
    const short r = short(rgb[0] * a + 128), g = short(rgb[1] * a + 128), b = short(rgb[2] * a + 128);
    const __m256i src = _mm256_set_epi16(0, b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r);
    const __m256i inv = _mm256_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 8 <= n; i += 8, d += 32) {
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(dst, opaque), opaque)) != -1) {
            overlayScalar(d, 8, rgb, a);
            continue;
        }
        // unpack/pack work within each 128-bit half, so the pixels come back in their places.
        const __m256i lo =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), inv), src), by257);
        const __m256i hi =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), inv), src), by257);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    // Up to seven pixels remain: the SSE2 kernel takes four if it can and hands the rest to the
    // scalar one.
    overlaySse2(d, n - i, rgb, a);
}
#endif

using OverlayKernel = void (*)(uint8_t*, int, const int*, int);

// The defaults describe a build without vector dispatch; null rows means there are no eight-pixel
// texture kernels.
struct Kernels {
    OverlayKernel overlay = overlayScalar;
    const TexturedRowKernel* rows = nullptr;
    const char* name = "scalar";
};

Kernels choose() {
    Kernels k;
#if defined(LANTERN_X86_DISPATCH)
    __builtin_cpu_init();
    // SSE2 belongs to every x86-64 processor, so it needs no check.
    k = {overlaySse2, nullptr, "sse2"};
    // LANTERN_SPANS=sse2 keeps to the floor (to compare the two on one machine).
    const char* asked = std::getenv("LANTERN_SPANS");
    if (__builtin_cpu_supports("avx2") && !(asked && std::strcmp(asked, "sse2") == 0)) {
        // Static because the returned Kernels points into this table for the rest of the run; it
        // is built only when AVX2 is chosen.
        static const WideRows wide;
        k = {overlayAvx2, wide.table, "avx2"};
    }
#endif
    return k;
}

// The choice is made on the first call, and the language makes that initialisation safe when
// several threads arrive together. Later changes to LANTERN_SPANS have no effect.
const Kernels& kernels() {
    static const Kernels chosen = choose();
    return chosen;
}

}  // namespace

void overlaySpan(uint8_t* d, int n, const int rgb[3], int a) { kernels().overlay(d, n, rgb, a); }

// Also null when LANTERN_SPANS=sse2 turned AVX2 down, so callers must check before indexing.
const TexturedRowKernel* wideTexturedRows() { return kernels().rows; }

const char* spanKernelName() { return kernels().name; }

}  // namespace lantern::raster
