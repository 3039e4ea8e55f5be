// The fast PNG path: chunk walk with CRCs, one whole inflate, the rows unfiltered into the image.
#include "render/png_fast.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

#include "core/whole_buffer.h"
#include "render/png_unfilter.h"

namespace lantern {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7fffffffu;

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct Chunk {
    const uint8_t* type = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    bool crcGood = false;

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
    bool critical() const { return (type[0] & 0x20) == 0; }
};

// The chunk at `at`, or false when it does not lie inside the data.
bool readChunk(const std::vector<uint8_t>& b, size_t& at, Chunk& chunk) {
    if (b.size() - at < 12) return false;
    const uint32_t length = bigEndian32(&b[at]);
    if (length > kMaxChunkLength || length > b.size() - at - 12) return false;
    chunk.type = &b[at + 4];
    chunk.data = &b[at + 8];
    chunk.length = length;
    const uint32_t stored = bigEndian32(&b[at + 8 + length]);
    chunk.crcGood = libdeflate_crc32(0, chunk.type, size_t(length) + 4) == stored;
    at += size_t(length) + 12;
    return true;
}

struct Header {
    int channels = 0;  // 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
};

// Decoded for the layouts taken here; anything else (palette, other depths, interlace) is Unsupported.
FastPng readHeader(const Chunk& ihdr, uint32_t width, uint32_t height, Header& header, std::string& error) {
    if (!ihdr.is("IHDR") || ihdr.length != 13) {
        error = "the first chunk is not a 13-byte IHDR";
        return FastPng::Failed;
    }
    if (!ihdr.crcGood) {
        error = "IHDR: bad CRC";
        return FastPng::Failed;
    }
    const uint8_t* d = ihdr.data;
    if (bigEndian32(d) != width || bigEndian32(d + 4) != height) {
        error = "size differs from the header read before";
        return FastPng::Failed;
    }
    const uint8_t depth = d[8], colour = d[9], compression = d[10], filter = d[11], interlace = d[12];
    if (depth != 8 || compression != 0 || filter != 0 || interlace != 0) return FastPng::Unsupported;
    switch (colour) {
        case 0: header.channels = 1; break;
        case 2: header.channels = 3; break;
        case 4: header.channels = 2; break;
        case 6: header.channels = 4; break;
        default: return FastPng::Unsupported;
    }
    return FastPng::Decoded;
}

// The zlib stream of the consecutive IDAT chunks, joined (Decoded). Unsupported for a tRNS chunk (the
// general decoder turns it into alpha) and for critical chunks not handled here.
FastPng gatherImageData(const std::vector<uint8_t>& b, size_t at, std::vector<uint8_t>& joined, std::string& error) {
    enum { Before, Inside, After } idat = Before;
    Chunk chunk;
    while (readChunk(b, at, chunk)) {
        const bool isIdat = chunk.is("IDAT");
        if (!chunk.crcGood) {
            if (chunk.critical()) {
                error = std::string(reinterpret_cast<const char*>(chunk.type), 4) + ": bad CRC";
                return FastPng::Failed;
            }
            continue;  // a damaged ancillary chunk is skipped, as libpng does
        }
        if (chunk.is("IEND")) {
            if (idat == Before) {
                error = "no image data";
                return FastPng::Failed;
            }
            return FastPng::Decoded;
        }
        if (isIdat) {
            if (idat == After) {
                error = "image data chunks not consecutive";
                return FastPng::Failed;
            }
            idat = Inside;
            joined.insert(joined.end(), chunk.data, chunk.data + chunk.length);
            continue;
        }
        if (idat == Inside) idat = After;
        if (chunk.is("tRNS")) return FastPng::Unsupported;
        if (chunk.critical() && !chunk.is("PLTE")) return FastPng::Unsupported;  // PLTE: only a hint here
    }
    error = "the file ends before its IEND chunk";
    return FastPng::Failed;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool inflateWhole(const std::vector<uint8_t>& in, uint8_t* out, size_t expected, std::string& error) {
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
    if (!d) {
        error = "out of memory";
        return false;
    }
    size_t used = 0;
    switch (libdeflate_zlib_decompress_ex(d.get(), in.data(), in.size(), out, expected, &used, nullptr)) {
        case LIBDEFLATE_SUCCESS:
            if (used != in.size()) {
                error = "data after the end of the compressed image";
                return false;
            }
            return true;
        case LIBDEFLATE_SHORT_OUTPUT: error = "image data cut short"; return false;
        case LIBDEFLATE_INSUFFICIENT_SPACE: error = "more image data than the image holds"; return false;
        default: error = "compressed image data broken"; return false;
    }
}

// Grey, grey+alpha and RGB rows widened to RGBA with opaque alpha.
void expandRow(const uint8_t* in, uint8_t* out, uint32_t width, int channels) {
    for (uint32_t x = 0; x < width; ++x, out += 4) {
        switch (channels) {
            case 1: out[0] = out[1] = out[2] = in[x], out[3] = 0xff; break;
            case 2: out[0] = out[1] = out[2] = in[2 * x], out[3] = in[2 * x + 1]; break;
            default: out[0] = in[3 * x], out[1] = in[3 * x + 1], out[2] = in[3 * x + 2], out[3] = 0xff; break;
        }
    }
}

// Rows of filteredSize bytes at the start of buffer unfiltered: RGBA in place, each row moved
// back over the filter type bytes so the image ends up at the start of the buffer; the other
// layouts through two scratch rows, then widened into out.
bool unfilterRows(uint8_t* buffer, int channels, uint32_t width, uint32_t height, uint8_t* out, std::string& error) {
    const size_t rowBytes = size_t(width) * size_t(channels);
    const std::vector<uint8_t> zeros(rowBytes + 1, 0);
    std::vector<uint8_t> scratch(channels == 4 ? 0 : 2 * (rowBytes + 1), 0);
    const uint8_t* prev = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = buffer + size_t(y) * (rowBytes + 1);
        uint8_t* image = out + size_t(y) * width * 4;
        uint8_t* dest = channels == 4 ? image : &scratch[(y & 1) * (rowBytes + 1)];
        if (!unfilterRow(row[0], row + 1, prev, dest, rowBytes, channels)) {
            error = "unknown row filter " + std::to_string(row[0]) + " in row " + std::to_string(y);
            return false;
        }
        if (channels != 4) expandRow(dest, image, width, channels);
        prev = dest;
    }
    return true;
}

}  // namespace

FastPng decodePngFast(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height, Image& out,
                      std::string& error) {
    size_t at = sizeof kSignature;
    Chunk ihdr;
    if (bytes.size() < at || std::memcmp(bytes.data(), kSignature, at) != 0 || !readChunk(bytes, at, ihdr)) {
        error = "not a PNG file";
        return FastPng::Failed;
    }
    Header header;
    if (FastPng h = readHeader(ihdr, width, height, header, error); h != FastPng::Decoded) return h;
    std::vector<uint8_t> compressed;
    compressed.reserve(bytes.size());
    if (FastPng g = gatherImageData(bytes, at, compressed, error); g != FastPng::Decoded) return g;
    const size_t rowBytes = size_t(width) * size_t(header.channels);
    const size_t filteredSize = size_t(height) * (rowBytes + 1);
    const size_t imageSize = size_t(width) * height * 4;
    // RGBA is inflated into the image's own buffer (a byte a row larger); the rest into its own,
    // with a byte past the end for the 4-byte-wide RGB rows.
    Image image;
    image.width = int(width);
    image.height = int(height);
    std::vector<uint8_t> separate(header.channels == 4 ? 0 : filteredSize + 1);
    resizeWholeBuffer(image.pixels, header.channels == 4 ? filteredSize : imageSize);
    uint8_t* filtered = header.channels == 4 ? image.pixels.data() : separate.data();
    if (!inflateWhole(compressed, filtered, filteredSize, error)) return FastPng::Failed;
    if (!unfilterRows(filtered, header.channels, width, height, image.pixels.data(), error)) return FastPng::Failed;
    image.pixels.resize(imageSize);
    out = std::move(image);
    return FastPng::Decoded;
}

}  // namespace lantern
