// The uniform-colour overlay: target = (colour * a + target * (255 - a)) / 255, rounded as
// div255() does, with x86 vector units picked at run time.
#include "span_kernels.h"

#include "pixel_blend.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LANTERN_X86_DISPATCH 1
#include <immintrin.h>
#endif

namespace lantern::raster {
namespace {

void overlayScalar(uint8_t* d, int n, const int rgb[3], int a) {
    for (int i = 0; i < n; ++i, d += 4) blendPixel(d, rgb[0], rgb[1], rgb[2], a, false);
}

#if defined(LANTERN_X86_DISPATCH)
void overlaySse2(uint8_t* d, int n, const int rgb[3], int a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i by257 = _mm_set1_epi16(257);
    // colour * a + 128 per channel (the rounding folded in); alpha lanes give 255 after the OR.
    const __m128i src = _mm_set_epi16(0, short(rgb[2] * a + 128), short(rgb[1] * a + 128), short(rgb[0] * a + 128), 0,
                                      short(rgb[2] * a + 128), short(rgb[1] * a + 128), short(rgb[0] * a + 128));
    const __m128i inv = _mm_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 4 <= n; i += 4, d += 16) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, opaque), opaque)) != 0xFFFF) {
            overlayScalar(d, 4, rgb, a);
            continue;
        }
        const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv), src), by257);
        const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv), src), by257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    overlayScalar(d, n - i, rgb, a);
}

__attribute__((target("avx2"))) void overlayAvx2(uint8_t* d, int n, const int rgb[3], int a) {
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
    overlaySse2(d, n - i, rgb, a);
}
#endif

using OverlayKernel = void (*)(uint8_t*, int, const int*, int);

struct Kernels {
    OverlayKernel overlay = overlayScalar;
    const char* name = "scalar";
};

Kernels choose() {
    Kernels k;
#if defined(LANTERN_X86_DISPATCH)
    __builtin_cpu_init();
    k = {overlaySse2, "sse2"};
    if (__builtin_cpu_supports("avx2")) k = {overlayAvx2, "avx2"};
#endif
    return k;
}

const Kernels& kernels() {
    static const Kernels chosen = choose();
    return chosen;
}

}  // namespace

void overlaySpan(uint8_t* d, int n, const int rgb[3], int a) { kernels().overlay(d, n, rgb, a); }

const char* spanKernelName() { return kernels().name; }

}  // namespace lantern::raster
