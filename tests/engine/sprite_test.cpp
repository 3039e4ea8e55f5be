// Sprite nodes: frames and files, trimming, rotated atlas frames, content scale, flips, tint,
// opacity, blending, in-place re-initialisation and missing pictures.
#include <gtest/gtest.h>

#include <functional>

#include "lantern/assets_report.h"
#include "lantern/display.h"
#include "lantern/frame_cache.h"
#include "lantern/sprite.h"
#include "lantern/texture_cache.h"
#include "render_test_support.h"

namespace lantern {
namespace {

using namespace rendertest;

// Holds pack.plist and pack.png. TK_TEST_DATA_DIR has to expand to a string literal, because it is
// joined to "/render" by literal concatenation.
const std::string kData = TK_TEST_DATA_DIR "/render";

// The frame cache, the texture cache, the missing-asset list and the content scale are shared by
// the whole process, so the fixture resets them both before and after each test. A test can
// therefore name "Pack/..." frames directly and count missing assets from zero.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        // Loaded after the reset, which would otherwise drop the frames again. A fatal failure in
        // SetUp makes GoogleTest skip the test body, so no test runs without the pack.
        ASSERT_TRUE(FrameCache::shared().addPack(kData + "/pack.plist"));
    }
    void TearDown() override { reset(); }
    static void reset() {
        FrameCache::shared().clear();
        TextureCache::shared().clear();
        clearMissingAssets();
        // Needed because ContentScaleSetsPointsPerTexel ends with the factor at 2, which would
        // halve the sizes expected by later tests.
        setContentScaleFactor(1.0f);
    }
    static Image draw(Node& n, Size screen = {100, 100}) { return renderNodeToImage(n, screen); }
};

// What the 4 x 2 test picture shows in each cell, listed from its top-left.
const Color4B kPicture[2][4] = {{kGreen, kRed, kRed, kRed}, {kGreen, kBlue, kBlue, kBlue}};

TEST_F(SpriteTest, RotatedFrameDrawsUpright) {
    auto s = Sprite::createWithFrameName("Pack/Turned.png");
    ASSERT_TRUE(s);
    // The upright size is expected, although the frame is stored turned in the atlas; a size of 2
    // x 4 would mean the stored rectangle had been used as it is.
    EXPECT_EQ(s->contentSize(), Size(4, 2));
    s->setPosition(50, 50);
    s->setScale(10);  // 40 x 20 points centred on (50, 50)
    Image img = draw(*s);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Samples the middle of each 10 x 10 cell. The picture covers x 30..70 and y 40..60,
            // so row 0, column 0 is read at (35, 55) and row 1, column 3 at (65, 45).
            EXPECT_EQ(atPoint(img, 35.0f + 10 * col, 55.0f - 10 * row), kPicture[row][col]) << col << "," << row;
        }
    }
    // 40 x 20 = 800 pixels. The cell centres alone would not notice a ragged edge or a strip of a
    // neighbouring atlas frame.
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c != kBlack; }), 800);
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsPlaceInsideTheSourceSize) {
    auto s = Sprite::createWithFrameName("Pack/Upright.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), Size(6, 4));  // the untrimmed size
    // With the anchor in the corner and no position set, content point (x, y) lands on screen at
    // (10x, 10y).
    s->setAnchorPoint({0, 0});
    s->setScale(10);
    Image img = draw(*s);
    // Trimmed 4 x 2 picture, offset (1, -1) from the centre: content x 2..6, y 0..2.
    EXPECT_EQ(inkBounds(img, [](Color4B c) { return c != kBlack; }), Rect(20, 0, 40, 20));
    // Dividing by the scale gives content points (2.5, 1.5) and (5.5, 0.5), which are the top-left
    // and bottom-right cells of the trimmed picture.
    EXPECT_EQ(atPoint(img, 25, 15), kGreen);
    EXPECT_EQ(atPoint(img, 55, 5), kBlue);
}

struct ScaleCase {
    float contentScale;
    Size expected;  // content size in points of the 4 x 2 pixel frame
};

// Size in points is pixels divided by the factor: 4 x 2 pixels give 8 x 4 points at 0.5 and 2 x 1
// points at 2.
TEST_F(SpriteTest, ContentScaleSetsPointsPerTexel) {
    const ScaleCase cases[] = {{1.0f, {4, 2}}, {0.5f, {8, 4}}, {2.0f, {2, 1}}};
    for (const auto& c : cases) {
        // Set before the sprite is made, so that the size it starts with already follows this
        // factor.
        setContentScaleFactor(c.contentScale);
        auto s = Sprite::createWithFrameName("Pack/Turned.png");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->contentSize(), c.expected) << c.contentScale;
        s->setAnchorPoint({0, 0});
        s->setScale(5);
        Image img = draw(*s);
        // The drawn area has to agree with the reported size. At scale 5 the three cases cover 20
        // x 10, 40 x 20 and 10 x 5 pixels, whole numbers that fit the 100 x 100 screen.
        EXPECT_EQ(inkBounds(img, [](Color4B px) { return px != kBlack; }),
                  Rect(0, 0, c.expected.width * 5, c.expected.height * 5))
            << c.contentScale;
    }
}

struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, bottomRight;
};

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    // Both corners are needed to tell the cases apart: unflipped and flipped in y each show green
    // at the top left, and differ in blue against red at the bottom right.
    const FlipCase cases[] = {
        {false, false, kGreen, kBlue},
        {true, false, kRed, kGreen},
        {false, true, kGreen, kRed},
        {true, true, kBlue, kGreen},
    };
    for (const auto& c : cases) {
        auto s = Sprite::createWithFrameName("Pack/Turned.png");
        s->setPosition(50, 50);
        s->setScale(10);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        Image img = draw(*s);
        // The sample points stay the same for each case because a flip mirrors the picture within
        // its own rectangle and does not move the sprite.
        EXPECT_EQ(atPoint(img, 35, 55), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(atPoint(img, 65, 45), c.bottomRight) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteTest, RotationIsClockwise) {
    auto s = Sprite::createWithFrameName("Pack/Turned.png");
    s->setPosition(50, 50);
    s->setScale(10);
    s->setRotation(90);
    // The 40 x 20 picture now covers x 40..60 and y 30..70. A clockwise quarter turn takes an
    // offset (x, y) from the centre to (y, -x), so the green top-left cell at (-15, 5) goes to (5,
    // 15), which is screen point (55, 65).
    Image img = draw(*s);
    // The picture's top row (green then red) now runs down the right side.
    EXPECT_EQ(atPoint(img, 55, 65), kGreen);
    EXPECT_EQ(atPoint(img, 55, 45), kRed);
    EXPECT_EQ(atPoint(img, 45, 45), kBlue);
}

struct LookCase {
    const char* name;
    Color3B tint;
    uint8_t parentOpacity;
    BlendMode blend;
    Color4B expected;  // white sprite over a blue background
};

TEST_F(SpriteTest, TintOpacityAndBlendMode) {
    // A tint multiplies the white texture, so the result is the tint itself. At opacity 128 red
    // contributes 128 and the blue behind keeps 255 - 128 = 127. Additive blending keeps the blue
    // in full and adds the red.
    const LookCase cases[] = {
        {"plain", Color3B::white(), 255, BlendMode::Normal, kWhite},
        {"tinted", {255, 0, 0}, 255, BlendMode::Normal, kRed},
        {"grey pressed look", {166, 166, 166}, 255, BlendMode::Normal, {166, 166, 166, 255}},
        {"faded by parent", {255, 0, 0}, 128, BlendMode::Normal, {128, 0, 127, 255}},
        {"additive", {255, 0, 0}, 255, BlendMode::Additive, {255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        auto bg = Sprite::createWithTexture(solidTexture(100, 100, kBlue));
        bg->setAnchorPoint({0, 0});
        auto parent = Node::create();
        // Set on the parent and not on the sprite, so the faded case passes only if opacity is
        // handed down to children.
        parent->setOpacity(c.parentOpacity);
        auto s = Sprite::createWithTexture(solidTexture(10, 10));
        s->setPosition(50, 50);
        s->setColor(c.tint);
        s->setBlendMode(c.blend);
        parent->addChild(s);
        auto root = Node::create();
        // Siblings with equal order draw in the order they were added, so the background has to
        // come first to lie behind the sprite.
        root->addChild(bg);
        root->addChild(parent);
        Image img = draw(*root);
        // The tolerance of 2 per channel allows for rounding in the blend.
        EXPECT_TRUE(near(atPoint(img, 50, 50), c.expected, 2)) << c.name;
        // The sprite covers 45..55 on both axes, so (20, 20) shows the background, which the
        // parent's opacity must not touch.
        EXPECT_EQ(atPoint(img, 20, 20), kBlue) << c.name;
    }
}

TEST_F(SpriteTest, SetFrameSwapsThePictureInPlace) {
    auto parent = Node::create();
    auto s = Sprite::createWithFrameName("Pack/Turned.png");
    parent->addChild(s);
    s->setPosition(30, 40);
    s->setScale(2);
    // Changes the picture and with it the content size from 4 x 2 to 6 x 4, while the node keeps
    // its place, scale and parent.
    ASSERT_TRUE(s->setFrame("Pack/Upright.png"));
    EXPECT_EQ(s->imageName(), "Pack/Upright.png");
    EXPECT_EQ(s->contentSize(), Size(6, 4));
    EXPECT_EQ(s->position(), Vec2(30, 40));
    EXPECT_EQ(s->scale(), 2);
    EXPECT_EQ(s->parent(), parent.get());

    // Initialising again on a live node shows the whole 16 x 8 atlas image and must not detach the
    // sprite from its parent.
    ASSERT_TRUE(s->initWithFile(kData + "/pack.png"));
    EXPECT_EQ(s->imageName(), kData + "/pack.png");
    EXPECT_EQ(s->contentSize(), Size(16, 8));
    EXPECT_EQ(s->parent(), parent.get());
    EXPECT_EQ(s->typeName(), "Sprite");
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, MissingFrameOrFileIsReportedOnceAndGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithFrameName("Pack/Nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFrameName("Pack/Nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFile("internal/Nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // Four failed calls leave two records: the repeated frame name is recorded once, and a null
    // texture has no name to report and adds nothing.
    ASSERT_EQ(missingAssets().size(), 2u);
    EXPECT_EQ(missingAssets()[0].kind, "frame");
    EXPECT_EQ(missingAssets()[0].name, "Pack/Nothing.png");
    EXPECT_EQ(missingAssets()[1].kind, "image");

    auto s = Sprite::createWithFrameName("Pack/Turned.png");
    // A failed swap returns false and leaves the old frame fully in place, yet the missing name is
    // still recorded as the third entry.
    EXPECT_FALSE(s->setFrame("Pack/AlsoNothing.png"));
    EXPECT_EQ(s->imageName(), "Pack/Turned.png");  // unchanged
    EXPECT_EQ(s->contentSize(), Size(4, 2));
    EXPECT_EQ(missingAssets().size(), 3u);
}

// A sprite drawn once and then changed draws as a sprite made that way from the start (its quad
// is kept between frames only while nothing it depends on changed).
TEST_F(SpriteTest, ASpriteChangedAfterADrawShowsTheChange) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> change;
    };
    const Case cases[] = {
        {"moved", [](Sprite& s) { s.setPosition(30, 60); }},
        {"scaled", [](Sprite& s) { s.setScale(7, 4); }},
        {"turned", [](Sprite& s) { s.setRotation(30); }},
        {"anchor",
         [](Sprite& s) {
             s.setAnchorPoint({0, 0});
         }},
        {"flipped", [](Sprite& s) { s.setFlippedX(true); }},
        {"flipped y", [](Sprite& s) { s.setFlippedY(true); }},
        {"tinted",
         [](Sprite& s) {
             s.setColor({255, 0, 255});
         }},
        {"faded", [](Sprite& s) { s.setOpacity(100); }},
        {"other frame", [](Sprite& s) { s.setFrame("Pack/Turned.png"); }},
        {"content size",
         [](Sprite& s) {
             s.setContentSize({2, 2});
         }},
    };
    // Starts from the trimmed frame, whose picture is off centre in its content rectangle, so
    // changes to anchor, flip or content size have an offset to get wrong.
    auto made = [] {
        auto s = Sprite::createWithFrameName("Pack/Upright.png");
        s->setPosition(50, 50);
        s->setScale(10);
        return s;
    };
    for (const auto& c : cases) {
        auto drawn = made();
        auto parent = Node::create();
        parent->addChild(drawn);
        // This first draw, whose image is dropped, lets the sprite build the quad that the later
        // change has to invalidate.
        draw(*parent);
        c.change(*drawn);
        auto fresh = made();
        c.change(*fresh);
        // The parent has no transform of its own, so both sprites should give identical pixels. A
        // stale quad would show the picture from before the change.
        EXPECT_TRUE(draw(*parent).pixels == draw(*fresh).pixels) << c.name;
    }
    // A parent moved: the child's quad follows.
    auto child = made();
    auto parent = Node::create();
    parent->addChild(child);
    draw(*parent);
    // The child itself is not touched here. Its place on screen becomes (50 - 20, 50 + 10) = (30,
    // 60), which is where the fresh sprite is put.
    parent->setPosition(-20, 10);
    auto fresh = made();
    fresh->setPosition(30, 60);
    EXPECT_TRUE(draw(*parent).pixels == draw(*fresh).pixels);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    auto s = Sprite::create();
    s->setPosition(50, 50);
    EXPECT_EQ(s->contentSize(), Size());
    // A sprite without a picture must be drawable without failing, and leaves the screen black.
    EXPECT_EQ(countPixels(draw(*s), [](Color4B c) { return c != kBlack; }), 0);
}

}  // namespace
}  // namespace lantern
