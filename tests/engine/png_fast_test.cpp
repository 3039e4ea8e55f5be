// The fast PNG path against libpng: the same pixels for every layout it takes (each row filter
// forced), the general decoder for the rest, and an error, never garbage, for broken files.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/png_decode.h"
#include "render/png_fast.h"

namespace lantern {
namespace {

using Bytes = std::vector<uint8_t>;

// The defaults describe the plain form, 8 bits and not interlaced, so a case names only what
// differs. The transparent colour is not used for palette files, which get an alpha table instead.
struct Layout {
    int colourType;  // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlaced = false;
    bool transparentColour = false;  // a tRNS chunk
};

// Counts samples, not bytes; the bit depth comes in when libpngFile works out the length of a row.
int samplesPerPixel(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;  // palette indexes
    }
}

// Write callback for libpng. The io pointer is the Bytes object that libpngFile hands to
// png_set_write_fn, and libpng calls this many times per file, so data is appended.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Pixels with smooth runs, edges and noise, so that every filter has work of its own.
Bytes samplePixels(size_t count, uint32_t seed) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) {
        // A small linear congruential generator. The unsigned product wraps by definition, so the
        // same seed gives the same bytes everywhere.
        seed = seed * 1103515245u + 12345u;
        // In each run of 97 bytes the first 40 climb in steps of 3 and the other 57 are noise from
        // the middle bits of the seed. The cast keeps the low 8 bits.
        out[i] = uint8_t(i % 97 < 40 ? i * 3 : (seed >> 16));
    }
    return out;
}

// A file written by libpng with the given row filters (a PNG_FILTER_* mask).
Bytes libpngFile(const Layout& layout, uint32_t width, uint32_t height, int filters) {
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where setjmp then returns non-zero. The result
    // is an empty file, which the callers assert against.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, layout.depth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4] = {{250, 10, 20}, {30, 200, 40}, {60, 70, 220}, {128, 128, 128}};
    png_byte alphas[4] = {255, 128, 0, 64};
    png_color_16 transparent{};
    // The colour with all samples equal to 3 is the transparent one. It is only written when the
    // layout asks for it.
    transparent.red = transparent.green = transparent.blue = transparent.gray = 3;
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        // The palette must be set before its alphas, and both before png_write_info, which writes
        // these chunks. The alphas cover opaque, partly and fully transparent entries.
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alphas, 4, nullptr);
    } else if (layout.transparentColour) {
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    // Rounded up to whole bytes: 9 palette pixels at 2 bits are 18 bits, (18 + 7) / 8 = 3 bytes,
    // and 9 RGBA pixels at 16 bits are 72 bytes.
    const size_t rowBytes = (size_t(width) * samplesPerPixel(layout.colourType) * layout.depth + 7) / 8;
    Bytes pixels = samplePixels(rowBytes * height, width * 31 + height);
    // Keeps every index within the four palette entries. At 2 bits per pixel a byte holds four
    // indexes, and each of them stays in range too.
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE)
        for (uint8_t& p : pixels) p &= 3;
    std::vector<png_bytep> rows(height);
    // The row pointers point into pixels, which must not change size until the image is written.
    for (uint32_t y = 0; y < height; ++y) rows[y] = &pixels[y * rowBytes];
    if (layout.interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Writes the length, type, data and CRC of one chunk, numbers with the high byte first. The length
// counts the data alone, while the CRC covers type and data, so an empty IEND has length 0 and a
// CRC over four bytes.
void appendChunk(Bytes& file, const char* type, const Bytes& data) {
    const uint32_t n = uint32_t(data.size());
    file.insert(file.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    // Kept as an index, since the insertions below may move the buffer.
    const size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const uint32_t crc = uint32_t(crc32(0, &file[typeAt], uInt(data.size() + 4)));
    file.insert(file.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
}

Bytes zlibOf(const Bytes& raw) {
    // compressBound gives the worst-case size. compress2 then replaces it with the real one, and
    // the resize cuts off the unused tail.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), uLong(raw.size()), 6);
    out.resize(size);
    return out;
}

constexpr uint32_t kW = 5, kH = 4;  // the hand-built RGBA files

// Filtered rows of a kW x kH RGBA image: a filter type byte, then the row.
Bytes filteredRows(uint32_t rows, uint8_t filter = 1) {
    // The sample bytes go in as if already filtered, so no filter is worked out here; the picture
    // is whatever undoing the filter gives. The default type 1 is Sub. A row takes 1 + 5 * 4 = 21
    // bytes.
    Bytes raw;
    for (uint32_t y = 0; y < rows; ++y) {
        raw.push_back(filter);
        Bytes row = samplePixels(kW * 4, y);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    return raw;
}

// A kW x kH RGBA file with the given chunks between IHDR and IEND.
Bytes handBuilt(const std::vector<std::pair<const char*, Bytes>>& chunks, bool withEnd = true) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 13 bytes are width, height, bit depth 8, colour type, and zeros for compression, filter
    // method and no interlacing. Width and height fill only their lowest byte, so kW and kH must
    // stay below 256.
    appendChunk(file, "IHDR", {0, 0, 0, kW, 0, 0, 0, kH, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    for (const auto& [type, data] : chunks) appendChunk(file, type, data);
    if (withEnd) appendChunk(file, "IEND", {});
    return file;
}

// Offset of the first chunk of this type (its length field).
size_t chunkAt(const Bytes& file, const char* type) {
    // Starts after the 8-byte signature. Each step skips the data plus 12 bytes for length, type
    // and CRC: IHDR at 8 with 13 data bytes puts the next chunk at 33.
    for (size_t at = 8; at + 8 <= file.size();) {
        if (std::memcmp(&file[at + 4], type, 4) == 0) return at;
        at += 12 + (size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 | file[at + 3]);
    }
    // 0 is free to mean "not found", because the signature sits there and no chunk can.
    return 0;
}

// The width follows 8 signature bytes, the length and the type of IHDR, so it starts at 16, and
// the height at 20. Both readers need a file of at least 24 bytes.
uint32_t declaredWidth(const Bytes& f) { return uint32_t(f[16]) << 24 | uint32_t(f[17]) << 16 | f[18] << 8 | f[19]; }
uint32_t declaredHeight(const Bytes& f) { return uint32_t(f[20]) << 24 | uint32_t(f[21]) << 16 | f[22] << 8 | f[23]; }

TEST(PngFast, GivesLibpngsPixelsForEveryFilterLayoutAndWidth) {
    struct Filter {
        const char* name;
        int mask;
    };
    const Filter filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                              {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
    const std::pair<const char*, int> layouts[] = {{"rgba", PNG_COLOR_TYPE_RGB_ALPHA},
                                                   {"rgb", PNG_COLOR_TYPE_RGB},
                                                   {"grey", PNG_COLOR_TYPE_GRAY},
                                                   {"grey+alpha", PNG_COLOR_TYPE_GRAY_ALPHA}};
    // At width 1 no pixel has a left neighbour, which Sub, Average and Paeth refer to; 2048 gives
    // long rows. Together with four layouts and six filter choices this makes 72 files.
    const uint32_t widths[] = {1, 7, 2048};
    for (const auto& [layoutName, colourType] : layouts) {
        for (const Filter& filter : filters) {
            for (uint32_t width : widths) {
                const std::string what = std::string(layoutName) + " " + filter.name + " " + std::to_string(width);
                // A mask with a single filter leaves libpng no choice, while the one with all
                // filters lets it pick per row.
                const Bytes file = libpngFile({colourType}, width, 6, filter.mask);
                ASSERT_FALSE(file.empty()) << what;
                std::string error;
                const Image reference = decodePngLibpng(file, width, 6, error);
                // An empty reference would make the pixel comparison below meaningless, so the
                // test stops here.
                ASSERT_FALSE(reference.empty()) << what << ": " << error;
                Image fast;
                ASSERT_EQ(decodePngFast(file, width, 6, fast, error), FastPng::Decoded) << what << ": " << error;
                EXPECT_EQ(fast.width, int(width)) << what;
                EXPECT_EQ(fast.height, 6) << what;
                EXPECT_TRUE(fast.pixels == reference.pixels) << what;
            }
        }
    }
}

// Unsupported differs from Failed: the file is sound, but not for the fast path. The image must
// stay empty, and decodePng has to deliver what libpng does.
TEST(PngFast, LeavesOtherLayoutsToLibpng) {
    const std::pair<const char*, Layout> cases[] = {
        {"palette", {PNG_COLOR_TYPE_PALETTE}},
        {"palette, 2 bits", {PNG_COLOR_TYPE_PALETTE, 2}},
        {"interlaced rgba", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}},
        {"interlaced rgb", {PNG_COLOR_TYPE_RGB, 8, true}},
        {"16-bit rgba", {PNG_COLOR_TYPE_RGB_ALPHA, 16}},
        {"grey, 4 bits", {PNG_COLOR_TYPE_GRAY, 4}},
        {"rgb with a transparent colour", {PNG_COLOR_TYPE_RGB, 8, false, true}},
    };
    for (const auto& [what, layout] : cases) {
        // A width of 9 makes the 2-bit and 4-bit rows end in the middle of a byte.
        const Bytes file = libpngFile(layout, 9, 5, PNG_ALL_FILTERS);
        ASSERT_FALSE(file.empty()) << what;
        std::string error;
        Image fast;
        EXPECT_EQ(decodePngFast(file, 9, 5, fast, error), FastPng::Unsupported) << what;
        EXPECT_TRUE(fast.empty()) << what;
        const Image decoded = decodePng(file, 9, 5, error);
        const Image reference = decodePngLibpng(file, 9, 5, error);
        ASSERT_FALSE(reference.empty()) << what << ": " << error;
        EXPECT_TRUE(decoded.pixels == reference.pixels) << what;
    }
}

// Broken files: the fast path refuses each; the decoder then gives what libpng gives.
TEST(PngFast, BrokenFilesGiveLibpngsVerdict) {
    const Bytes good = libpngFile({PNG_COLOR_TYPE_RGB_ALPHA}, 300, 40, PNG_ALL_FILTERS);
    // Works on a copy, so each change starts from the good file. CRCs are not recomputed.
    auto mutated = [&good](const std::function<void(Bytes&)>& change) {
        Bytes f = good;
        change(f);
        return f;
    };
    const size_t idat = chunkAt(good, "IDAT");
    // An offset of 0 would send the changes below into the signature instead of the chunk they are
    // meant for.
    ASSERT_GT(idat, 0u);
    Bytes headerBroken = zlibOf(filteredRows(kH));
    headerBroken[0] = 0x00;  // neither deflate nor a valid check value
    Bytes bodyBroken = zlibOf(filteredRows(kH));
    // Leaves the 2-byte zlib header and the 4-byte check value at the end alone, so the damage
    // lies in the deflate data itself.
    for (size_t i = 2; i < bodyBroken.size() - 4; i += 3) bodyBroken[i] = 0xff;
    Bytes trailing = zlibOf(filteredRows(kH));
    trailing.insert(trailing.end(), {1, 2, 3});
    Bytes badFilter = filteredRows(kH);
    // Rows are 21 bytes long, so the third one starts at 42. PNG defines the filter types 0 to 4,
    // which makes 5 the first unknown one.
    badFilter[2 * (1 + kW * 4)] = 5;  // the third row's filter type
    const Bytes wholeRows = zlibOf(filteredRows(kH));
    // Cut at an arbitrary byte: the image data is one stream over all IDAT chunks. The halves
    // serve both the case with a chunk between them and the sound file at the end.
    const Bytes firstHalf(wholeRows.begin(), wholeRows.begin() + long(wholeRows.size() / 2));
    const Bytes secondHalf(wholeRows.begin() + long(wholeRows.size() / 2), wholeRows.end());

    // Two kinds of damage libpng lets pass with a warning: the fast path refuses them and the
    // decoder then gives libpng's pixels.
    struct Case {
        const char* what;
        Bytes file;
        bool libpngAccepts = false;
    };
    // Offsets in the changes: idat + 8 skips length and type, so idat + 28 is data byte 20. 8 + 8
    // + 13 + 3 = 32 is the last byte of the IHDR's CRC. Setting f[idat] to 0x7f makes the length
    // more than two billion. Offset 12 is the type of the first chunk.
    const Case cases[] = {
        {"bad CRC in IDAT", mutated([&](Bytes& f) { f[idat + 8 + 20] ^= 0x40; })},
        {"bad CRC in IHDR", mutated([](Bytes& f) { f[8 + 8 + 13 + 3] ^= 0x01; })},
        {"image data cut short", handBuilt({{"IDAT", zlibOf(filteredRows(kH - 1))}})},
        {"a row too many", handBuilt({{"IDAT", zlibOf(filteredRows(kH + 1))}}), true},
        {"zlib header broken", handBuilt({{"IDAT", headerBroken}})},
        {"deflate data broken", handBuilt({{"IDAT", bodyBroken}})},
        {"bytes after the zlib stream", handBuilt({{"IDAT", trailing}}), true},
        {"unknown filter type", handBuilt({{"IDAT", zlibOf(badFilter)}})},
        {"missing IEND", handBuilt({{"IDAT", wholeRows}}, false)},
        {"no IDAT", handBuilt({{"tEXt", {'a', 0, 'b'}}})},
        {"IDATs apart", handBuilt({{"IDAT", firstHalf}, {"tEXt", {'a', 0, 'b'}}, {"IDAT", secondHalf}})},
        {"chunk longer than the file", mutated([&](Bytes& f) { f[idat] = 0x7f; })},
        {"IHDR not first", mutated([](Bytes& f) { std::memcpy(&f[12], "IHDX", 4); })},
    };
    for (const auto& [what, f, libpngAccepts] : cases) {
        // The size comes from the file's own header, so a refusal can't be put down to a size that
        // doesn't match. Files too short to hold one count as 0 x 0.
        const uint32_t w = f.size() >= 24 ? declaredWidth(f) : 0, h = f.size() >= 24 ? declaredHeight(f) : 0;
        std::string error;
        Image fast;
        // Failed is required, not Unsupported, along with a message and an empty image, so no
        // half-decoded pixels get out.
        EXPECT_EQ(decodePngFast(f, w, h, fast, error), FastPng::Failed) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(fast.empty()) << what;
        std::string libpngError;
        // The general decoder is given at least 1 x 1, even when the header gives no size.
        const Image reference = decodePngLibpng(f, w ? w : 1, h ? h : 1, libpngError);
        const Image decoded = decodePng(f, w ? w : 1, h ? h : 1, error);
        // Checks the table itself against libpng, so a wrong libpngAccepts flag fails here.
        EXPECT_EQ(!reference.empty(), libpngAccepts) << what;
        EXPECT_EQ(decoded.pixels, reference.pixels) << what;
        EXPECT_EQ(decoded.empty(), !libpngAccepts) << what;
    }
    // The hand-built frame itself is sound: the failures above are the changes'.
    std::string error;
    Image fast;
    // Two IDAT chunks in a row must be joined into one stream. The same halves with a tEXt chunk
    // between them were refused above, so the gap is what made the difference.
    EXPECT_EQ(decodePngFast(handBuilt({{"IDAT", firstHalf}, {"IDAT", secondHalf}}), kW, kH, fast, error),
              FastPng::Decoded)
        << error;
    EXPECT_EQ(decodePngFast(good, 300, 40, fast, error), FastPng::Decoded) << error;
}

}  // namespace
}  // namespace lantern
