// Image buffers, decoding and PNG round trips.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>

#include "lantern/files.h"
#include "lantern/image.h"

namespace lantern {
namespace {

// Takes Image from a plain pixel buffer to a file and back: the bounds of at() and set(), decoding
// of PNG and JPEG fixtures, and PNGs the tests make themselves. Pixels are compared as straight
// RGBA bytes, with row 0 at the top. Failures show up as an empty image or a false result, not as
// exceptions.
const std::string kData = TK_TEST_DATA_DIR "/render";

TEST(Image, PixelAccessIsTopLeftAndIgnoresOutOfRange) {
    Image img(3, 2, {1, 2, 3, 4});
    img.set(2, 1, {9, 8, 7, 6});
    img.set(5, 5, {0, 0, 0, 0});
    img.set(-1, 0, {0, 0, 0, 0});
    EXPECT_EQ(img.at(0, 0), Color4B(1, 2, 3, 4));
    EXPECT_EQ(img.at(2, 1), Color4B(9, 8, 7, 6));
    // Row 1, column 2 at a width of 3 is pixel 5, so its red byte is at 5 * 4 = 20.
    EXPECT_EQ(img.pixels[size_t{1 * 3 + 2} * 4], 9);
    // The column needs its own check: taken as a flat index, (3, 0) would land on pixel (0, 1) and
    // return 1, 2, 3, 4.
    EXPECT_EQ(img.at(3, 0), Color4B(0, 0, 0, 0));
    EXPECT_TRUE(Image().empty());
    EXPECT_TRUE(Image(-4, 3).empty());
}

TEST(Image, LoadsPngFixtureAsRgba) {
    Image img = loadImageFile(kData + "/pack.png");
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 8);
    EXPECT_EQ(img.at(0, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(img.at(1, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(img.at(1, 1), Color4B(0, 0, 255, 255));
    EXPECT_EQ(img.at(15, 7).a, 0);
}

TEST(Image, LoadsJpegFixture) {
    // Left half reddish, right half bluish; JPEG is lossy, so only roughly.
    Image img = loadImageFile(kData + "/halves.jpg");
    ASSERT_EQ(img.width, 8);
    ASSERT_EQ(img.height, 4);
    EXPECT_GT(img.at(1, 2).r, 180);
    EXPECT_LT(img.at(1, 2).b, 80);
    EXPECT_GT(img.at(6, 1).b, 180);
    EXPECT_LT(img.at(6, 1).r, 80);
    EXPECT_EQ(img.at(6, 1).a, 255);
}

TEST(Image, SavedPngReadsBackIdentical) {
    Image img(5, 3, {0, 0, 0, 0});
    // Colour and alpha vary from pixel to pixel, with products that fit a byte (200 at most), so
    // swapped rows or columns, or colour scaled by alpha, would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.set(x, y, {uint8_t(x * 50), uint8_t(y * 100), 7, uint8_t(255 - x * 10)});
    auto path = (std::filesystem::temp_directory_path() / "lantern_image_roundtrip.png").string();
    ASSERT_TRUE(savePng(img, path));
    Image back = loadImageFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, img.pixels);
}

// Every PNG colour type comes out as straight RGBA8, opaque where the file has no alpha.
TEST(Image, DecodesEveryPngColourTypeToRgba) {
    // The third colour is fully transparent but must keep its 60, 70, 220, which decoding to
    // premultiplied colour would lose.
    const Color4B source[] = {{250, 10, 20, 255}, {30, 200, 40, 128}, {60, 70, 220, 0}, {128, 128, 128, 64}};
    struct Case {
        const char* what;
        png_uint_32 format;
        Color4B (*expected)(Color4B);
    };
    const Case cases[] = {
        {"rgba", PNG_FORMAT_RGBA, [](Color4B c) { return c; }},
        {"rgb", PNG_FORMAT_RGB, [](Color4B c) { return Color4B(c.r, c.g, c.b, 255); }},
        {"palette with alpha", PNG_FORMAT_RGBA_COLORMAP, [](Color4B c) { return c; }},
    };
    for (const Case& c : cases) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 2;
        png.height = 2;
        png.format = c.format;
        std::vector<uint8_t> pixels, colourMap;
        for (size_t i = 0; i < 4; ++i) {
            if (c.format & PNG_FORMAT_FLAG_COLORMAP) {
                // With a palette the pixel is just an index and its colour goes into the map; here
                // pixel i uses entry i.
                pixels.push_back(uint8_t(i));
                colourMap.insert(colourMap.end(), {source[i].r, source[i].g, source[i].b, source[i].a});
            } else {
                pixels.insert(pixels.end(), {source[i].r, source[i].g, source[i].b});
                if (c.format & PNG_FORMAT_FLAG_ALPHA) pixels.push_back(source[i].a);
            }
        }
        if (!colourMap.empty()) png.colormap_entries = 4;
        // libpng is called twice: first for the size needed, then to write, which sets size to the
        // bytes really written.
        png_alloc_size_t size = 0;
        ASSERT_TRUE(png_image_write_get_memory_size(png, size, 0, pixels.data(), 0,
                                                    colourMap.empty() ? nullptr : colourMap.data()));
        std::vector<uint8_t> file(size);
        ASSERT_TRUE(png_image_write_to_memory(&png, file.data(), &size, 0, pixels.data(), 0,
                                              colourMap.empty() ? nullptr : colourMap.data()))
            << c.what;
        file.resize(size);
        Image img = decodeImage(file, c.what);
        ASSERT_EQ(img.width, 2) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(img.at(i % 2, i / 2), c.expected(source[i])) << c.what << " " << i;
    }
}

TEST(Image, BadInputGivesEmptyImage) {
    EXPECT_TRUE(loadImageFile(kData + "/not_an_image.png").empty());
    EXPECT_TRUE(loadImageFile(kData + "/no_such_file.png").empty());
    EXPECT_TRUE(decodeImage({}, "nothing").empty());
    EXPECT_TRUE(decodeImage({0x89, 'P', 'N', 'G', 1, 2, 3}, "truncated").empty());
    // The path is an ordinary one, so the refusal comes from the empty image; the next check turns
    // this around with a good image and a missing folder.
    EXPECT_FALSE(savePng(Image(), "/tmp/never_written.png"));
    EXPECT_FALSE(savePng(Image(2, 2), "/no/such/folder/x.png"));
}

}  // namespace
}  // namespace lantern
