// Image buffers, decoding and PNG round trips.
#include <gtest/gtest.h>

#include <filesystem>

#include "lantern/files.h"
#include "lantern/image.h"

namespace lantern {
namespace {

const std::string kData = TK_TEST_DATA_DIR "/render";

TEST(Image, PixelAccessIsTopLeftAndIgnoresOutOfRange) {
    Image img(3, 2, {1, 2, 3, 4});
    img.set(2, 1, {9, 8, 7, 6});
    img.set(5, 5, {0, 0, 0, 0});
    img.set(-1, 0, {0, 0, 0, 0});
    EXPECT_EQ(img.at(0, 0), Color4B(1, 2, 3, 4));
    EXPECT_EQ(img.at(2, 1), Color4B(9, 8, 7, 6));
    EXPECT_EQ(img.pixels[size_t{1 * 3 + 2} * 4], 9);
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

TEST(Image, BadInputGivesEmptyImage) {
    EXPECT_TRUE(loadImageFile(kData + "/not_an_image.png").empty());
    EXPECT_TRUE(loadImageFile(kData + "/no_such_file.png").empty());
    EXPECT_TRUE(decodeImage({}, "nothing").empty());
    EXPECT_TRUE(decodeImage({0x89, 'P', 'N', 'G', 1, 2, 3}, "truncated").empty());
    EXPECT_FALSE(savePng(Image(), "/tmp/never_written.png"));
    EXPECT_FALSE(savePng(Image(2, 2), "/no/such/folder/x.png"));
}

}  // namespace
}  // namespace lantern
