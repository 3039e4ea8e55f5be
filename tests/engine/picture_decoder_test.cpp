// The picture decoder: results in the order asked, one per take, the pixel and byte caps checked
// before anything is decoded, broken files refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/temp_dir.h"
#include "lantern/image.h"
#include "lantern/picture_decoder.h"

using lantern::PictureDecoder;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Queues good, oversized and broken pictures on one decoder and checks that the answers come back
// in the order asked, each under its own key. A refused picture still gives a result, with width 0
// and a reason, so a failure does not shift the later answers. The second test destroys decoders
// whose results were not taken.
TEST(PictureDecoder, DecodesInOrderWithinItsCapsAndRefusesTheRest) {
    TempDir dir;
    auto png = [&](const std::string& name, int w, int h) {
        const std::string path = dir / name;
        EXPECT_TRUE(lantern::savePng(lantern::Image(w, h, {10, 20, 30, 255}), path));
        return path;
    };
    const std::string fine = png("fine.png", 64, 32);
    const std::string edge = png("edge.png", 100, 100);  // exactly the pixel cap
    const std::string over = png("over.png", 101, 100);  // one column more
    const std::string big = dir / "big.png";             // within the pixel cap, over the byte cap: noise
    // 4,000 pixels, well under the cap of 10,000. The varied colours compress badly, so the file
    // still outgrows the plain 100 x 100 one.
    lantern::Image noise(100, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            noise.set(x, y, {uint8_t(x * 97 + y * 31), uint8_t(x * y * 13), uint8_t(y * 71), 255});
    ASSERT_TRUE(lantern::savePng(noise, big));
    ASSERT_GT(std::filesystem::file_size(big), std::filesystem::file_size(edge) * 2) << "not noisy enough";
    // Twice the plain file's size lets edge through and stops big, as the assertion above has just
    // made sure.
    const uint64_t byteCap = std::filesystem::file_size(edge) * 2;
    ASSERT_TRUE(lantern::savePng(noise, big));
    const std::string cut = dir / "cut.png";
    // Just the eight signature bytes: it starts like a PNG and then ends.
    spit(cut, "\x89PNG\r\n\x1a\n");
    struct Case {
        std::string key, path;
        int width;        // 0: refused
        const char* why;  // part of the reason
    };
    const Case cases[] = {{"fine", fine, 64, ""},         {"edge", edge, 100, ""},
                          {"over", over, 0, "more than"}, {"big", big, 0, "cannot be read"},
                          {"cut", cut, 0, "not a PNG"},   {"none", dir / "none.png", 0, "cannot be read"}};
    PictureDecoder decoder({byteCap, 100 * 100});
    for (const Case& c : cases) decoder.decode(c.key, c.path);
    // Results count as outstanding until they are taken, so this holds however many have finished
    // by now.
    EXPECT_EQ(decoder.outstanding(), std::size(cases));
    ASSERT_TRUE(decoder.waitFinished(10));
    for (const Case& c : cases) {
        auto r = decoder.take();
        ASSERT_TRUE(r) << c.key;
        EXPECT_EQ(r->key, c.key);
        EXPECT_EQ(r->image.width, c.width) << c.key;
        EXPECT_NE(r->why.find(c.why), std::string::npos) << c.key << ": " << r->why;
    }
    EXPECT_FALSE(decoder.take());
    EXPECT_EQ(decoder.outstanding(), 0u);
}

TEST(PictureDecoder, EndsWithPicturesStillOnTheirWay) {
    TempDir dir;
    const std::string path = dir / "p.png";
    ASSERT_TRUE(lantern::savePng(lantern::Image(256, 256), path));
    // Each round ends with eight requests untaken, so the destructor must cope with work in any
    // state. Repeating it varies the timing.
    for (int round = 0; round < 20; ++round) {
        PictureDecoder decoder({1u << 20, 512 * 512});
        for (int i = 0; i < 8; ++i) decoder.decode(std::to_string(i), path);
    }
}

}  // namespace
