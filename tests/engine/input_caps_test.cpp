// Sizes that come from outside are checked before anything is allocated for them: crafted
// images, skeletons, pack lists and sound files are refused fast.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_length.h"
#include "engine/io/quick.h"
#include "engine/io/temp_dir.h"
#include "fx/skeleton_data.h"
#include "lantern/image.h"
#include "render/texture_pack.h"

using namespace lantern;
using lantern::testing::expectQuick;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Builds oversized or damaged inputs, mostly in memory, and checks that the parsers refuse them.
// Where time matters the call runs under a one-second limit, since allocating or walking the
// claimed size first would show as a delay. Some inputs are sound files altered at fixed header
// offsets, so those offsets must match the PNG and Ogg layouts.
const std::string kRender = TK_TEST_DATA_DIR "/render";

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Overwrites four bytes in place, highest first, as PNG stores its numbers: 65535 becomes 00 00 FF
// FF. The string must already reach past at + 3.
void putBigEndian(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (24 - 8 * i));
}

TEST(InputCaps, CraftedPngHeadersAreRefusedBeforeDecoding) {
    const std::string png = slurp(kRender + "/pack.png");
    // The edits below reach up to byte 36, so a shorter fixture would be written out of bounds.
    ASSERT_GT(png.size(), 40u);
    std::string huge = png, longChunk = png, noWidth = png, noHeight = png;
    // The signature takes 8 bytes and the chunk length and type 4 each, so width sits at 16 and
    // height at 20. As RGBA this size would need about 17 GB.
    putBigEndian(huge, 16, 65535);  // IHDR width and height: 65535 x 65535
    putBigEndian(huge, 20, 65535);
    // IHDR data starts at 16 and has 13 bytes plus a 4-byte checksum, so the next chunk's length
    // field is at 33.
    putBigEndian(longChunk, 33, 0x60000000);  // the chunk after IHDR claims 1.5 GB
    putBigEndian(noWidth, 16, 0);
    putBigEndian(noHeight, 20, 0);
    for (const std::string& bad : {huge, longChunk, noWidth, noHeight, png.substr(0, png.size() / 2)}) {
        expectQuick([&] { EXPECT_TRUE(decodeImage(bytesOf(bad), "crafted").empty()); });
    }
    // The untouched file still decodes, so the refusals above come from the edits and not from the
    // fixture.
    EXPECT_FALSE(decodeImage(bytesOf(png), "fixture").empty());
}

TEST(InputCaps, SkeletonsThatAreTooDeepOrTooLargeAreRefused) {
    AtlasData atlas;
    // A million nested arrays: a parser that recursed once per level without a limit could run out
    // of stack.
    std::string deep = "{\"bones\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    std::string many = "{\"bones\": [";
    for (int i = 0; i < 200000; ++i) many += (i ? ",{\"name\":\"b" : "{\"name\":\"b") + std::to_string(i) + "\"}";
    many += "]}";
    for (const std::string* json : {&deep, &many}) {
        std::string error;
        expectQuick([&] { EXPECT_EQ(parseSkeleton(*json, atlas, error), nullptr); });
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    std::string regions = "a.png\nsize: 10,10\n";
    // The <= makes one region more than the limit allows, the smallest count that must fail.
    for (size_t i = 0; i <= kMaxSkeletonItems; ++i) {
        regions += "region r" + std::to_string(i) + "\nxy: 0,0\nsize: 1,1\n";
    }
    EXPECT_FALSE(parseAtlas(regions, error));
    // Checks the wording too, so that a syntax error in the generated text cannot pass for the
    // limit.
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

TEST(InputCaps, PackListsWithTooManyOrHugeFramesAreRefused) {
    auto frame = [](const std::string& name, const std::string& rect) {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string></dict>";
    };
    std::string many;
    for (int i = 0; i < 5000; ++i) many += frame("f" + std::to_string(i), "{{0,0},{1,1}}");
    // Too many small frames, a width of a billion, and a position that no 64-bit integer can hold.
    const std::string bad[] = {many, frame("wide", "{{0,0},{1e9,4}}"), frame("far", "{{1e30,0},{4,4}}")};
    for (const auto& frames : bad) {
        std::string error;
        const std::string xml = "<plist><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>";
        EXPECT_FALSE(parsePackListing(xml, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputCaps, EffectLengthIsToldFromTheOggHeaders) {
    const std::string voice = std::string(TK_ASSETS_DIR) + "/sfx/voices_id/title_sub1.ogg";
    std::ifstream in(voice, std::ios::binary);
    if (!in) GTEST_SKIP() << "no generated asset tree at " << TK_ASSETS_DIR;
    std::string ogg = slurp(voice);
    auto seconds = oggSeconds(bytesOf(ogg));
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 4.3, 0.1);  // soxi: 4.299 s
    EXPECT_FALSE(effectLengthProblem(voice));

    // The same file with its last page claiming three hours of samples.
    const size_t last = ogg.rfind("OggS");
    const uint64_t threeHours = 3ull * 3600 * 22050 * 2;
    // In an Ogg page header the position is eight bytes from offset 6, lowest byte first. The
    // value written is 3 * 3600 * 22050 * 2 = 476,280,000.
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = char(threeHours >> (8 * i));
    TempDir dir;
    spit(dir / "long.ogg", ogg);
    auto problem = effectLengthProblem(dir / "long.ogg");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("longer than an effect may"), std::string::npos) << *problem;
    // The right first four bytes are not enough; without the headers no length is returned.
    EXPECT_FALSE(oggSeconds(bytesOf("OggS but nothing more")));
}

}  // namespace
