// Progress bars: the shown share of the picture for each fill direction, trimmed pictures.
#include <gtest/gtest.h>

#include "lantern/frame_cache.h"
#include "lantern/progress_bar.h"
#include "lantern/texture_cache.h"
#include "render_test_support.h"

namespace lantern {
namespace {

using namespace rendertest;

// Renders progress bars into small images and compares the area that got painted with the share of
// the picture that should show. The first test goes through FillCase rows for the four directions,
// and the others cover placement, trimmed pictures and a missing sprite. Pixels are found by
// colour: white for the solid picture, black for the untouched background.
struct FillCase {
    ProgressBar::Fill fill;
    float percentage;
    Rect shown;  // in points, bar of 100 x 20 at the origin
};

TEST(ProgressBar, ShowsThePercentageOfItsPicture) {
    using F = ProgressBar::Fill;
    const FillCase cases[] = {
        {F::FromLeft, 50, {0, 0, 50, 20}},        {F::FromLeft, 0, {}},
        {F::FromLeft, 100, {0, 0, 100, 20}},      {F::FromLeft, 250, {0, 0, 100, 20}},  // clamped
        {F::FromLeft, 6.25f * 4, {0, 0, 25, 20}}, {F::FromRight, 25, {75, 0, 25, 20}},
        {F::FromBottom, 50, {0, 0, 100, 10}},     {F::FromTop, 50, {0, 10, 100, 10}},
    };
    for (const auto& c : cases) {
        auto bar = ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 20)), c.fill);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->contentSize(), Size(100, 20));
        // Puts the bar's corner at the image's origin, so the painted bounds can be compared with
        // the rows directly. y grows upwards: half from the top is 10..20.
        bar->setAnchorPoint({0, 0});
        bar->setPercentage(c.percentage);
        Image img = renderNodeToImage(*bar, {200, 40});
        EXPECT_EQ(inkBounds(img, [](Color4B px) { return px == kWhite; }), c.shown)
            << int(c.fill) << " " << c.percentage;
    }
}

TEST(ProgressBar, HalfBarDrawsHalfTheAreaAtItsPlace) {
    auto bar = ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 20)));
    bar->setPosition(100, 20);  // centred, like the loading bar
    bar->setPercentage(50);
    Image img = renderNodeToImage(*bar, {200, 40});
    // The bar spans 50..150, so at half it is painted up to x = 100: 51 is white and 101 already
    // black.
    EXPECT_EQ(countPixels(img, [](Color4B px) { return px == kWhite; }), 50 * 20);
    EXPECT_EQ(atPoint(img, 51, 20), kWhite);
    EXPECT_EQ(atPoint(img, 101, 20), kBlack);
    EXPECT_FLOAT_EQ(bar->percentage(), 50);
}

TEST(ProgressBar, CropsTrimmedPicturesInContentSpace) {
    // The cache is shared by the whole program, so frames left by other tests are dropped first
    // and this test's own at the end.
    FrameCache::shared().clear();
    ASSERT_TRUE(FrameCache::shared().addPack(std::string(TK_TEST_DATA_DIR "/render") + "/pack.plist"));
    auto bar = ProgressBar::create(Sprite::createWithFrameName("Pack/Upright.png"));
    ASSERT_TRUE(bar);
    bar->setAnchorPoint({0, 0});
    bar->setScale(10);
    bar->setPercentage(50);  // content 0..3 of 6: the picture (2..6) shows its first column
    Image img = renderNodeToImage(*bar, {100, 100});
    // Content 2..3 is painted, which at scale 10 gives x from 20 to 30. Taking half of the trimmed
    // picture instead would paint two columns.
    EXPECT_EQ(inkBounds(img, [](Color4B px) { return px != kBlack; }), Rect(20, 0, 10, 20));
    EXPECT_EQ(atPoint(img, 25, 15), kGreen);
    EXPECT_EQ(bar->imageName(), "Pack/Upright.png");
    EXPECT_EQ(bar->typeName(), "ProgressBar");
    FrameCache::shared().clear();
    TextureCache::shared().clear();
}

TEST(ProgressBar, NeedsASprite) { EXPECT_EQ(ProgressBar::create(nullptr), nullptr); }

}  // namespace
}  // namespace lantern
