// The manifest parser: loops, variables, arithmetic, continuation lines and its error messages.
#include <gtest/gtest.h>

#include "manifest.h"

namespace {

// Feeds small manifest texts to the parser and compares the images, sounds, parameters and errors
// it collects in a Manifest. The table's rows each run as a separate test on a fresh Manifest,
// matching image names in order and a part of the first error. Separate tests cover what the table
// cannot express: quoted values, and two texts parsed into one Manifest. The last test loads the
// real asset sources, so a mistake in those fails here too.
struct ParseCase {
    const char* label;
    const char* text;
    std::vector<std::string> names;  // expected image names, in order
    const char* error;               // expected part of the first error, or nullptr
};

// Names and error are checked together, so a row also fixes what survives a mistake. In "row of
// the wrong width" the fields 1,2 give 12.png before the row 3, one field for two variables, is
// reported; an unclosed loop gives no image at all. Arithmetic is on integers: with i=4, i/2 is 2
// and i%3 is 1. In {t_{i}} the inner name goes first: i=1 makes t_1, which holds "one". An empty
// first field, as in ",10", is a value: {pre}T.png becomes T.png.
const ParseCase kCases[] = {
    {"plain line", "img A.png num 10 20 star\n", {"A.png"}, nullptr},
    {"comment and blank lines", "# note\n\nimg A.png num 1 1 dot\n", {"A.png"}, nullptr},
    {"range loop", "@for i in 1..3\nimg L{i}.png num 8 8 letter\n@end\n", {"L1.png", "L2.png", "L3.png"}, nullptr},
    {"list loop", "@for i in 1,5,9\nimg L{i}.png num 8 8 letter\n@end\n", {"L1.png", "L5.png", "L9.png"}, nullptr},
    {"tuple with an empty field",
     "@for pre,w in ,10 | EN_,20\nimg {pre}T.png num {w} 5 word\n@end\n",
     {"T.png", "EN_T.png"},
     nullptr},
    {"nested loops",
     "@for a in 1..2\n@for b in 1..2\nimg I{a}_{b}.png num 4 4 dot\n@end\n@end\n",
     {"I1_1.png", "I1_2.png", "I2_1.png", "I2_2.png"},
     nullptr},
    {"arithmetic",
     "@for i in 4..4\nimg X{i+1}_{i-1}_{i*2}_{i/2}_{i%3}.png num 4 4 dot\n@end\n",
     {"X5_3_8_2_1.png"},
     nullptr},
    {"nested reference", "@let t_1=one\n@for i in 1..1\nimg {t_{i}}.png num 4 4 dot\n@end\n", {"one.png"}, nullptr},
    {"continuation line", "img A.png num \\\n 4 4 dot\n", {"A.png"}, nullptr},
    {"unknown variable", "img {nope}.png num 4 4 dot\n", {}, "unknown variable {nope}"},
    {"loop without end", "@for i in 1..2\nimg A{i}.png num 4 4 dot\n", {}, "@for without @end"},
    {"end without loop", "@end\n", {}, "@end without @for"},
    {"short image line", "img A.png num 4\n", {}, "img NAME PACK W H RECIPE"},
    {"bad size", "img A.png num 0 4 dot\n", {}, "bad size"},
    {"row of the wrong width",
     "@for a,b in 1,2 | 3\nimg {a}{b}.png num 4 4 dot\n@end\n",
     {"12.png"},
     "row has 1 fields"},
    {"unknown statement", "sprite A.png\n", {}, "unknown statement 'sprite'"},
};

class ManifestParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ManifestParse, GivesTheImagesAndErrors) {
    const ParseCase& c = GetParam();
    assetgen::Manifest m;
    assetgen::parseManifestText(c.text, "case", m);
    std::vector<std::string> names;
    for (auto& im : m.images) names.push_back(im.name);
    EXPECT_EQ(names, c.names);
    if (c.error) {
        // An ASSERT, since it must leave the test before front() is called on an empty list.
        ASSERT_FALSE(m.errors.empty());
        EXPECT_NE(m.errors.front().find(c.error), std::string::npos) << m.errors.front();
    } else {
        // The message after << is evaluated only when the check fails, so front() is not reached
        // while the list is empty.
        EXPECT_TRUE(m.errors.empty()) << m.errors.front();
    }
}

// GoogleTest accepts only letters, digits and underscores here, so "plain line" runs as
// Cases/ManifestParse.GivesTheImagesAndErrors/plain_line. Names must be unique: two labels that
// differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestParse, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.label; *p; ++p) n += std::isalnum(*p) ? *p : '_';
    return n;
});

TEST(ManifestParse, KeepsQuotedTextAndParameters) {
    assetgen::Manifest m;
    assetgen::parseManifestText(
        "img A.png num 30 20 word text=\"Halo Ayah\" size=40\n"
        "voice hi id=\"Halo\" en=\"Hello there\" len_en=1.5\n",
        "case", m);
    // Stops the test here if the count is wrong, before images[0] is read.
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].width, 30);
    EXPECT_EQ(m.images[0].height, 20);
    EXPECT_EQ(assetgen::param(m.images[0].params, "text"), "Halo Ayah");
    EXPECT_EQ(assetgen::paramNum(m.images[0].params, "size"), 40);
    ASSERT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(m.sounds[0].kind, "voice");
    EXPECT_EQ(assetgen::param(m.sounds[0].params, "en"), "Hello there");
    EXPECT_EQ(assetgen::paramNum(m.sounds[0].params, "len_en"), 1.5);
}

TEST(ManifestParse, LetsCarryIntoLaterFilesAndLevelsAndVoicesAreRead) {
    assetgen::Manifest m;
    // Both calls share m, which is how say_1 from the first text reaches {say_1} in the second.
    assetgen::parseManifestText("@let say_1=\"Halo~dokter\"\n", "first", m);
    assetgen::parseManifestText(
        "levels voice=-18 music=-29\n"
        "voices variant_en=anika filter=\"highpass 80\"\n"
        "voice card id=\"{say_1}\" en=\"Hi\" level=-20\n",
        "second", m);
    for (auto& e : m.errors) ADD_FAILURE() << e;
    ASSERT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(assetgen::param(m.sounds[0].params, "id"), "Halo~dokter");
    // The line's own level is read back as -20, although the levels line gives voice -18.
    EXPECT_EQ(assetgen::paramNum(m.sounds[0].params, "level"), -20);
    EXPECT_EQ(assetgen::paramNum(m.soundLevels, "music"), -29);
    EXPECT_EQ(assetgen::param(m.voiceDefaults, "filter"), "highpass 80");
    EXPECT_EQ(assetgen::param(m.voiceDefaults, "variant_en"), "anika");
}

TEST(ManifestSources, ParseWithoutErrors) {
    assetgen::Manifest m = assetgen::loadManifest(TK_ASSET_SOURCES);
    for (auto& e : m.errors) ADD_FAILURE() << e;
    // Lower bounds, so adding assets needs no change here, while a source that drops out of
    // loading can show up even without an error.
    EXPECT_GT(m.images.size(), 400u);
    EXPECT_GT(m.sounds.size(), 70u);
}

}  // namespace
