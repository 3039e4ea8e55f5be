// Encoded images through the engine's decode path (header check, then the fast PNG path or
// libpng, or SDL2_image for JPEG). Random changes rarely keep a PNG's chunk CRCs and zlib stream
// valid, so two more forms carry them deeper: the input with its chunk CRCs made right, and the
// input taken as raw filtered rows (first byte: layout and width) wrapped in a valid file. Where
// both the fast path and libpng decode a file, their pixels must be the same.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lantern/image.h"
#include "render/png_decode.h"
#include "render/png_fast.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}

uint32_t get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void appendChunk(Bytes& file, const char* type, const uint8_t* data, size_t n) {
    const size_t at = file.size();
    file.resize(at + 12 + n);
    put32(file, at, uint32_t(n));
    std::memcpy(&file[at + 4], type, 4);
    if (n) std::memcpy(&file[at + 8], data, n);
    put32(file, at + 8 + n, uint32_t(crc32(0, &file[at + 4], uInt(n + 4))));
}

// Every whole chunk's CRC recomputed; false when the data is not a PNG.
bool withGoodCrcs(Bytes& b) {
    if (b.size() < 8 || std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    for (size_t at = 8; b.size() - at >= 12;) {
        const uint64_t n = get32(b, at);
        if (n > b.size() - at - 12) break;
        put32(b, at + 8 + n, uint32_t(crc32(0, &b[at + 4], uInt(n + 4))));
        at += 12 + n;
    }
    return true;
}

// data[0]: colour type (bits 0-1: grey, grey+alpha, RGB, RGBA) and width (bits 2-7, plus 1);
// the rest: the filtered rows, compressed as they are, a short or long last row included.
Bytes fileOfRows(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kColour[4] = {0, 4, 2, 6}, kChannels[4] = {1, 2, 3, 4};
    const int layout = data[0] & 3;
    width = uint32_t(data[0] >> 2) + 1;
    height = std::max<uint32_t>(1, uint32_t((size - 1) / (1 + width * kChannels[layout])));
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr = {0, 0, 0, 0, 0, 0, 0, 0, 8, kColour[layout], 0, 0, 0};
    put32(ihdr, 0, width);
    put32(ihdr, 4, height);
    appendChunk(file, "IHDR", ihdr.data(), ihdr.size());
    uLongf packed = compressBound(uLong(size - 1));
    Bytes z(packed);
    compress2(z.data(), &packed, data + 1, uLong(size - 1), 1);
    appendChunk(file, "IDAT", z.data(), packed);
    appendChunk(file, "IEND", nullptr, 0);
    return file;
}

// The fast path and libpng on the same file: when both decode it, the same pixels.
void compareDecoders(const Bytes& file, uint32_t width, uint32_t height) {
    std::string error;
    lantern::Image fast;
    if (lantern::decodePngFast(file, width, height, fast, error) != lantern::FastPng::Decoded) return;
    const lantern::Image reference = lantern::decodePngLibpng(file, width, height, error);
    if (!reference.empty() && reference.pixels != fast.pixels) std::abort();
}

}  // namespace

// SDL keeps its error text in a buffer it allocates on the first error and keeps for good; one
// failed decode here makes that happen before the leak checks of the runs start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::vector<uint8_t> broken = {0xFF, 0xD8, 0xFF, 0xC9, 0x00, 0x02, 0xFF, 0xD9};
    lantern::decodeImage(broken, "fuzz warm-up");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes bytes(data, data + size);
    lantern::decodeImage(bytes, "fuzz");
    // Compared only once decodeImage took it: its header checks keep the sizes in bounds.
    if (withGoodCrcs(bytes) && !lantern::decodeImage(bytes, "fuzz, CRCs made right").empty())
        compareDecoders(bytes, get32(bytes, 16), get32(bytes, 20));
    if (size >= 2) {
        uint32_t width = 0, height = 0;
        const Bytes rows = fileOfRows(data, size, width, height);
        lantern::decodeImage(rows, "fuzz, raw rows");
        compareDecoders(rows, width, height);
    }
    return 0;
}
