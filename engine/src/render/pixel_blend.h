// Pixel kernels of the software renderer: straight-alpha blending of single pixels and of
// textured rows (16.16 fixed-point texture stepping, four pixels at a time with SSE2).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "span_kernels.h"

namespace lantern::raster {

inline int div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t loadPixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void storePixel(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
// The word with its bytes 0 and 2 exchanged: RGBA <-> BGRA.
inline uint32_t swapRedBlue(uint32_t v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16); }
// A texel as the target orders its bytes (Swap: the target is BGRA, the texture RGBA).
template <bool Swap>
inline uint32_t loadTexel(const uint8_t* p) {
    const uint32_t v = loadPixel(p);
    if constexpr (Swap) return swapRedBlue(v);
    return v;
}

// Red and blue (or green and alpha) lanes of a little-endian RGBA word, each scaled by a/255.
inline uint32_t scaleLanes(uint32_t lanes, uint32_t a) {
    uint32_t x = lanes * a + 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Straight-alpha blend of one source pixel (r, g, b, a) into d; the general per-channel path.
inline void blendPixel(uint8_t* d, int r, int g, int b, int a, bool additive) {
    if (additive) {
        d[0] = uint8_t(std::min(255, d[0] + div255(r * a)));
        d[1] = uint8_t(std::min(255, d[1] + div255(g * a)));
        d[2] = uint8_t(std::min(255, d[2] + div255(b * a)));
        d[3] = uint8_t(std::min(255, d[3] + a));
        return;
    }
    if (a == 255) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = 255;
        return;
    }
    const int inv = 255 - a;
    if (d[3] == 255) {
        d[0] = uint8_t(div255(r * a + d[0] * inv));
        d[1] = uint8_t(div255(g * a + d[1] * inv));
        d[2] = uint8_t(div255(b * a + d[2] * inv));
        return;
    }
    // Straight alpha over a translucent target: renormalise by the resulting coverage.
    const int dstWeight = div255(d[3] * inv);
    const int outA = a + dstWeight;
    if (outA == 0) return;
    d[0] = uint8_t((r * a + d[0] * dstWeight + outA / 2) / outA);
    d[1] = uint8_t((g * a + d[1] * dstWeight + outA / 2) / outA);
    d[2] = uint8_t((b * a + d[2] * dstWeight + outA / 2) / outA);
    d[3] = uint8_t(outA);
}

// The common case: source rgb as given, coverage a, normal blending; packed two lanes at a time
// while the target is opaque.
inline void blendOver(uint8_t* d, uint32_t src, uint32_t a) {
    if (a == 255) {
        storePixel(d, src | 0xFF000000u);
        return;
    }
    const uint32_t dst = loadPixel(d);
    if ((dst >> 24) != 255) {
        blendPixel(d, int(src & 0xFF), int((src >> 8) & 0xFF), int((src >> 16) & 0xFF), int(a), false);
        return;
    }
    const uint32_t ia = 255 - a;
    const uint32_t rb = scaleLanes(src & 0x00FF00FFu, a) + scaleLanes(dst & 0x00FF00FFu, ia);
    const uint32_t g = scaleLanes((src >> 8) & 0xFFu, a) + scaleLanes((dst >> 8) & 0xFFu, ia);
    storePixel(d, (rb & 0x00FF00FFu) | ((g & 0xFFu) << 8) | 0xFF000000u);
}

// One texel blended with a constant vertex colour. Tint: the colour's rgb is not white and
// multiplies the texel.
template <bool Additive, bool Tint>
inline void shadeTexel(uint8_t* d, uint32_t texel, const int* color) {
    uint32_t a = texel >> 24;
    if (a == 0) return;
    const uint32_t ca = uint32_t(color[3]);
    if (ca != 255) {
        a = uint32_t(div255(int(a * ca)));
        if (a == 0) return;
    }
    int r = int(texel & 0xFF), g = int((texel >> 8) & 0xFF), b = int((texel >> 16) & 0xFF);
    if constexpr (Tint) {
        r = div255(r * color[0]);
        g = div255(g * color[1]);
        b = div255(b * color[2]);
    }
    if constexpr (Additive) {
        blendPixel(d, r, g, b, int(a), true);
    } else if constexpr (Tint) {
        blendOver(d, uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16, a);
    } else {
        blendOver(d, texel, a);
    }
}

#if defined(__SSE2__)
// Blending of a texture row, four pixels per step, the texels optionally multiplied by the
// vertex colour (Modulate). Returns how many pixels it did; the caller finishes the rest one by
// one. Normal blending stops early at a target that is not opaque (the exact formula needs a
// division there); additive blending takes any target. Swap: the texels' bytes 0 and 2 exchanged.

template <bool Modulate, TexelWalk Walk, bool Additive, bool Swap>
inline int overFourAtATime(uint8_t* d, int n, int64_t u, int64_t v, int64_t du, int64_t dv, const uint8_t* texels,
                           int tw, const int* color) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i color16 = _mm_set_epi16(short(color[3]), short(color[2]), short(color[1]), short(color[0]),
                                          short(color[3]), short(color[2]), short(color[1]), short(color[0]));
    // x / 255, rounded as div255() does, for x <= 255 * 255.
    auto div255x8 = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, half), by257); };
    // Each pixel's alpha spread over its four 16-bit channels.
    auto alphaOf = [](__m128i px16) {
        const __m128i a = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    };
    auto blendHalf = [&](__m128i s16, __m128i d16) {
        const __m128i a = alphaOf(s16);
        return div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(all255, a))));
    };
    const size_t stride = size_t(tw);
    const uint8_t* row = texels + size_t(v >> 16) * stride * 4;
    int i = 0;
    for (; i + 4 <= n; i += 4, d += 16) {
        __m128i src;
        if constexpr (Walk == TexelWalk::Contiguous) {  // four neighbouring texels in one load
            src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(u >> 16) * 4));
            u += 4 * du;
        } else {
            uint32_t t[4];
            if constexpr (Walk == TexelWalk::OneRow) {  // v does not change along the row
                for (int k = 0; k < 4; ++k, u += du) t[k] = loadPixel(row + size_t(u >> 16) * 4);
            } else {
                for (int k = 0; k < 4; ++k, u += du, v += dv) {
                    t[k] = loadPixel(texels + (size_t(v >> 16) * stride + size_t(u >> 16)) * 4);
                }
            }
            src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        }
        if constexpr (Swap) {  // bytes 0 and 2 of each pixel exchanged
            const __m128i rb = _mm_and_si128(src, redBlue);
            src = _mm_or_si128(_mm_andnot_si128(redBlue, src),
                               _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16)));
        }
        if constexpr (Modulate) {
            const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), color16));
            const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), color16));
            src = _mm_packus_epi16(lo, hi);
        }
        const __m128i srcAlpha = _mm_and_si128(src, opaque);
        if constexpr (Additive) {
            // Target plus source times its alpha, saturating; the alpha lanes add the coverage.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(srcAlpha, zero)) == 0xFFFF) continue;
            const __m128i lo = _mm_unpacklo_epi8(src, zero), hi = _mm_unpackhi_epi8(src, zero);
            __m128i add = _mm_packus_epi16(div255x8(_mm_mullo_epi16(lo, alphaOf(lo))),
                                           div255x8(_mm_mullo_epi16(hi, alphaOf(hi))));
            add = _mm_or_si128(_mm_andnot_si128(opaque, add), srcAlpha);
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(dst, add));
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(srcAlpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(srcAlpha, zero)) == 0xFFFF) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, opaque), opaque)) != 0xFFFF) return i;
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    return i;
}
#endif

// One row of a textured polygon with a constant vertex colour; coordinates step in 16.16 fixed
// point. When the whole row stays inside the texture (the usual case) no per-texel clamping is
// needed, and it goes four pixels at a time where the processor allows; texels that follow one
// another are loaded together unless contiguous is off (the same pixels either way).
template <bool Additive, bool Tint, bool Swap>
inline void texturedRow(uint8_t* d, int n, int64_t u, int64_t v, int64_t du, int64_t dv, const uint8_t* texels, int tw,
                        int th, const int* color, bool contiguous) {
    const int64_t uEnd = u + du * (n - 1), vEnd = v + dv * (n - 1);
    const int64_t limU = int64_t(tw) << 16, limV = int64_t(th) << 16;
    const bool inside =
        std::min(u, uEnd) >= 0 && std::max(u, uEnd) < limU && std::min(v, vEnd) >= 0 && std::max(v, vEnd) < limV;
    int i = 0;
#if defined(__SSE2__)
    if (inside) {
        const bool modulate = Tint || color[3] != 255;
        // About 1:1, texel after texel when the row's first and last texels are n - 1 apart
        // (each step then moves exactly one texel).
        const int64_t one = int64_t{1} << 16;
        const TexelWalk walk = contiguous && dv == 0 && du > 0 && du < 2 * one && (uEnd >> 16) - (u >> 16) == n - 1
                                   ? TexelWalk::Contiguous
                               : dv == 0 ? TexelWalk::OneRow
                                         : TexelWalk::Scattered;
        if (const TexturedRowKernel* wide = wideTexturedRows(); wide && n >= 8) {
            i = wide[texturedRowIndex(modulate, walk, Additive, Swap)](d, n, u, v, du, dv, texels, tw, color);
        } else if (walk == TexelWalk::Contiguous) {
            i = modulate ? overFourAtATime<true, TexelWalk::Contiguous, Additive, Swap>(d, n, u, v, du, dv, texels, tw,
                                                                                        color)
                         : overFourAtATime<false, TexelWalk::Contiguous, Additive, Swap>(d, n, u, v, du, dv, texels, tw,
                                                                                         color);
        } else if (walk == TexelWalk::OneRow) {
            i = modulate
                    ? overFourAtATime<true, TexelWalk::OneRow, Additive, Swap>(d, n, u, v, du, dv, texels, tw, color)
                    : overFourAtATime<false, TexelWalk::OneRow, Additive, Swap>(d, n, u, v, du, dv, texels, tw, color);
        } else {
            i = modulate
                    ? overFourAtATime<true, TexelWalk::Scattered, Additive, Swap>(d, n, u, v, du, dv, texels, tw, color)
                    : overFourAtATime<false, TexelWalk::Scattered, Additive, Swap>(d, n, u, v, du, dv, texels, tw,
                                                                                   color);
        }
        u += du * i;
        v += dv * i;
        d += size_t(i) * 4;
    }
#endif
    if (inside) {
        for (; i < n; ++i, u += du, v += dv, d += 4) {
            shadeTexel<Additive, Tint>(
                d, loadTexel<Swap>(texels + (size_t(v >> 16) * size_t(tw) + size_t(u >> 16)) * 4), color);
        }
        return;
    }
    const int64_t maxU = int64_t(tw - 1), maxV = int64_t(th - 1);
    for (; i < n; ++i, u += du, v += dv, d += 4) {
        const int64_t tx = std::clamp<int64_t>(u >> 16, 0, maxU);
        const int64_t ty = std::clamp<int64_t>(v >> 16, 0, maxV);
        shadeTexel<Additive, Tint>(d, loadTexel<Swap>(texels + (size_t(ty) * size_t(tw) + size_t(tx)) * 4), color);
    }
}

}  // namespace lantern::raster
