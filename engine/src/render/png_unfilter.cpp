// The filters that predict from the pixel to the left (Sub, Average, Paeth) are serial from pixel
// to pixel but independent per channel, so a pixel's channels are worked together as one 4-lane
// vector (GCC/Clang vector extensions, SSE2 or NEON when built for them). None and Up have no
// such chain and are left to the compiler's loop vectoriser.
#include "render/png_unfilter.h"

#include <cstring>

namespace lantern {
namespace {

using Bytes4 = uint8_t __attribute__((vector_size(4)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes = int16_t __attribute__((vector_size(8)));

inline Lanes load(const uint8_t* p) {
    Bytes4 b;
    std::memcpy(&b, p, 4);
    return __builtin_convertvector(b, Lanes);
}

inline void store(uint8_t* p, Lanes v) {
    const Bytes4 b = __builtin_convertvector(v & 0xff, Bytes4);
    std::memcpy(p, &b, 4);
}

inline Lanes absolute(Lanes v) {
    const Lanes sign = v >> 15;
    return (v ^ sign) - sign;
}

inline Lanes select(Lanes mask, Lanes yes, Lanes no) { return (mask & yes) | (~mask & no); }

struct Sub {
    static Lanes predict(Lanes a, Lanes, Lanes) { return a; }
    static int scalar(int a, int, int) { return a; }
};
struct Average {
    static Lanes predict(Lanes a, Lanes b, Lanes) { return (a + b) >> 1; }
    static int scalar(int a, int b, int) { return (a + b) >> 1; }
};
struct Paeth {
    // The neighbour (left a, above b, above-left c) nearest to a + b - c; ties go a, then b.
    static Lanes predict(Lanes a, Lanes b, Lanes c) {
        const Lanes pa = absolute(b - c);
        const Lanes pb = absolute(a - c);
        const Lanes pc = absolute(a + b - c - c);
        return select((pa <= pb) & (pa <= pc), a, select(pb <= pc, b, c));
    }
    static int scalar(int a, int b, int c) {
        const int pa = b > c ? b - c : c - b;
        const int pb = a > c ? a - c : c - a;
        const int pc = a + b - c - c < 0 ? c + c - a - b : a + b - c - c;
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
};

// bpp 3 or 4: one pixel per step, the lanes past bpp carried along and overwritten by the next.
template <class Filter>
void leftChainVector(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes, size_t bpp) {
    Lanes a{}, c{};
    for (size_t i = 0; i < rowBytes; i += bpp) {
        const Lanes b = load(prev + i);
        a = (load(in + i) + Filter::predict(a, b, c)) & 0xff;
        store(out + i, a);
        c = b;
    }
}

template <class Filter>
void leftChainScalar(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes, size_t bpp) {
    for (size_t i = 0; i < rowBytes; ++i) {
        const int a = i >= bpp ? out[i - bpp] : 0;
        const int c = i >= bpp ? prev[i - bpp] : 0;
        out[i] = uint8_t(in[i] + Filter::scalar(a, prev[i], c));
    }
}

template <class Filter>
void leftChain(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes, size_t bpp) {
    if (bpp >= 3) {
        leftChainVector<Filter>(in, prev, out, rowBytes, bpp);
    } else {
        leftChainScalar<Filter>(in, prev, out, rowBytes, bpp);
    }
}

// 16 bytes at a time, each group loaded before it is stored, so in place is fine.
void up(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes) {
    size_t i = 0;
    for (; i + 16 <= rowBytes; i += 16) {
        Bytes16 x, b;
        std::memcpy(&x, in + i, 16);
        std::memcpy(&b, prev + i, 16);
        x += b;
        std::memcpy(out + i, &x, 16);
    }
    for (; i < rowBytes; ++i) out[i] = uint8_t(in[i] + prev[i]);
}

}  // namespace

bool unfilterRow(uint8_t filter, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t rowBytes, int bpp) {
    const auto step = size_t(bpp);
    switch (filter) {
        case 0: std::memmove(out, in, rowBytes); return true;
        case 1: leftChain<Sub>(in, prev, out, rowBytes, step); return true;
        case 2: up(in, prev, out, rowBytes); return true;
        case 3: leftChain<Average>(in, prev, out, rowBytes, step); return true;
        case 4: leftChain<Paeth>(in, prev, out, rowBytes, step); return true;
        default: return false;
    }
}

}  // namespace lantern
