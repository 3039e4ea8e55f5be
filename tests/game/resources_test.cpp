// Resource helpers: the pressed image of buttons by anchor mode, in-place image swaps, and the
// texture-pack folders by device class.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CustomVar.h"
#include "core/ZuvoRes.h"
#include "game_test_support.h"
#include "lantern/frame_cache.h"
#include "lantern/image.h"
#include "lantern/menu.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"

namespace {

// Checks the ZuvoRes helpers with small images: where the pressed picture of a button sits, what
// swapping an image keeps and replaces, and which folder a texture pack or loose image is read
// from. boxSprite makes a sprite of a chosen size without a file, for the position arithmetic; the
// other tests load real files inside a gametest::World. Mode, path scale, search paths and frame
// cache are shared by the whole program, so a test has to set what it relies on before it loads
// anything. The tests that set the mode to 0 put it back to 1 at their end.
std::shared_ptr<lantern::Sprite> boxSprite(float w, float h) {
    auto tex = std::make_shared<lantern::Texture>(lantern::Image(int(w), int(h)), "box");
    return lantern::Sprite::createWithTexture(tex, "box.png");
}

// fx and fy are fractions of the button's width and height, giving the expected offset of the
// pressed picture.
struct AnchorCase {
    int mode;
    float fx, fy;
};

TEST(ZuvoRes, ButtonPositionByAnchorMode) {
    // The picture shrinks by a tenth, so each axis has 0.1 of free room: 0 leaves it all on the
    // far side, 0.05 centres the picture and 0.1 uses it all up. Mode 0 on 200 x 100 gives (10,
    // 5). The unknown modes -1 and 42 must behave like mode 8.
    const AnchorCase cases[] = {{0, 0.05f, 0.05f}, {1, 0.05f, 0.1f}, {2, 0.1f, 0.1f}, {3, 0.1f, 0.05f},
                                {4, 0.1f, 0.0f},   {5, 0.05f, 0.0f}, {6, 0.0f, 0.0f}, {7, 0.0f, 0.05f},
                                {8, 0.0f, 0.1f},   {-1, 0.0f, 0.1f}, {42, 0.0f, 0.1f}};
    // Width and height differ, so swapping the axes would fail the test.
    auto sprite = boxSprite(200, 100);
    for (const auto& c : cases) {
        lantern::Vec2 p = ZuvoRes::getButtonPosition(sprite.get(), c.mode);
        EXPECT_FLOAT_EQ(p.x, c.fx * 200) << c.mode;
        EXPECT_FLOAT_EQ(p.y, c.fy * 100) << c.mode;
    }
}

// Where the pressed picture lies inside the button, in the button's own points.
lantern::Rect pressedRect(lantern::MenuItemImage* button) {
    lantern::Node* pressed = ZuvoRes::pressedSprite(button);
    if (!pressed) return {};
    // The difference of the two world origins is the offset inside the button, wherever the button
    // stands. The content size leaves out the node's own scale, so it is multiplied in; scaleX
    // serves both axes, which assumes an even scale.
    return {pressed->convertToWorldSpace({0, 0}) - button->convertToWorldSpace({0, 0}),
            pressed->contentSize() * pressed->scaleX()};
}

TEST(ZuvoRes, PressedImageIsGreyTenPercentSmallerTowardTheAnchor) {
    gametest::World world;
    const std::string file = TK_TEST_DATA_DIR "/gfx/box.png";
    struct Case {
        int mode;
        lantern::Rect expected;  // in a 200 x 100 button
    };
    // 0.9 of 200 x 100 is 180 x 90. Mode 2 uses the whole free tenth, 20 and 10, while mode 6 uses
    // none of it.
    for (Case c : {Case{0, {10, 5, 180, 90}}, Case{6, {0, 0, 180, 90}}, Case{2, {20, 10, 180, 90}}}) {
        auto button = ZuvoRes::createButton(file, nullptr, c.mode, 1);
        ASSERT_TRUE(button);
        // The button needs a running scene above it before visibility in the tree means anything.
        world.stage().runScene(lantern::Scene::create());
        auto menu = lantern::Menu::create({button});
        world.stage().runningScene()->addChild(menu);
        button->setPosition(300, 300);
        button->selected();
        lantern::Node* pressed = ZuvoRes::pressedSprite(button.get());
        ASSERT_NE(pressed, button->selectedImage());
        EXPECT_TRUE(pressed->isVisibleInTree());
        EXPECT_FLOAT_EQ(pressed->scaleX(), 0.9f);
        EXPECT_EQ(pressed->color(), (lantern::Color3B{166, 166, 166}));
        lantern::Rect r = pressedRect(button.get());
        EXPECT_NEAR(r.minX(), c.expected.minX(), 0.01) << c.mode;
        EXPECT_NEAR(r.minY(), c.expected.minY(), 0.01) << c.mode;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 0.01) << c.mode;
        // The grey must stay on the pressed picture and not reach the normal image.
        EXPECT_EQ(button->normalImage()->color(), lantern::Color3B::white());
    }
}

TEST(ZuvoRes, InitButtonSwapsAllImagesAndCallback) {
    gametest::World world;
    const std::string file = TK_TEST_DATA_DIR "/gfx/box.png";
    int first = 0, second = 0;
    auto button = ZuvoRes::createButton(
        file, [&](lantern::MenuItem*) { ++first; }, 0, 1);
    ASSERT_TRUE(button);
    // Swaps in a picture of another size, 40 x 10, so an image left over from the first file would
    // show in the sizes below. The callback is replaced and not added to: one activation leaves
    // first at 0.
    ZuvoRes::initButton(
        button.get(), TK_TEST_DATA_DIR "/gfx/wide.png", [&](lantern::MenuItem*) { ++second; }, 0, 1);
    button->activate();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->contentSize(), lantern::Size(40, 10));
    ASSERT_NE(button->disabledImage(), nullptr);
    EXPECT_EQ(ZuvoRes::pressedSprite(button.get())->contentSize(), lantern::Size(40, 10));
}

TEST(ZuvoRes, InitSpriteKeepsPlaceScaleAndParent) {
    gametest::World world;
    ZuvoRes::mode = 0;  // files below gfx/, here the test data
    lantern::files::setSearchPaths({TK_TEST_DATA_DIR});
    auto parent = lantern::Node::create();
    auto sprite = ZuvoRes::createSprite("box.png");
    ASSERT_TRUE(sprite);
    sprite->setPosition(12, 34);
    sprite->setScale(1.5f);
    parent->addChild(sprite);
    ZuvoRes::initSprite(sprite.get(), "wide.png");
    // In mode 0 the name is looked up below gfx/, and the stored image name includes that folder.
    EXPECT_EQ(sprite->imageName(), "gfx/wide.png");
    EXPECT_EQ(sprite->position(), lantern::Vec2(12, 34));
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.5f);
    EXPECT_EQ(sprite->parent(), parent.get());
    // The content size follows the new picture and leaves out the 1.5 scale that was kept.
    EXPECT_EQ(sprite->contentSize(), lantern::Size(40, 10));
    ZuvoRes::mode = 1;
}

TEST(ZuvoRes, LowDeviceLoadsPacksFromTheScaledFolder) {
    REQUIRE_ASSET_TREE();
    gametest::World world;
    // A search root with only the half-resolution pack: only the "_scaled" path can find it.
    namespace fs = std::filesystem;
    fs::path root = fs::path(world.dir()) / "assets";
    fs::create_directories(root / "tpack_scaled");
    for (const char* ext : {".plist", ".png"}) {
        fs::copy_file(fs::path(TK_ASSETS_DIR) / "tpack_scaled" / (std::string("SceneSplash") + ext),
                      root / "tpack_scaled" / (std::string("SceneSplash") + ext));
    }
    lantern::files::setSearchPaths({root.string()});
    // Earlier tests may have left this pack in the shared cache from either folder; its frames
    // would then be found without any loading.
    lantern::FrameCache::shared().removePack("tpack/SceneSplash.plist");
    lantern::FrameCache::shared().removePack("tpack_scaled/SceneSplash.plist");
    struct Case {
        const char* pathScale;
        bool found;
    };
    // The plain folder has to come first: both folders would supply the same frame name, so after
    // the scaled pack is loaded the failing case could no longer be told apart.
    for (Case c : {Case{"", false}, Case{"_scaled", true}}) {
        CustomVar::pathScale = c.pathScale;
        EXPECT_EQ(ZuvoRes::texturePackBase("SceneSplash"), std::string("tpack") + c.pathScale + "/SceneSplash");
        ZuvoRes::loadTexturePack("SceneSplash");
        EXPECT_EQ(lantern::FrameCache::shared().hasFrame("SceneSplash/Splash.png"), c.found) << c.pathScale;
    }
    ZuvoRes::unloadTexturePack("SceneSplash");
    EXPECT_FALSE(lantern::FrameCache::shared().hasFrame("SceneSplash/Splash.png"));
}

TEST(ZuvoRes, OtherModesLeavePacksAlone) {
    gametest::World world;
    ZuvoRes::mode = 0;
    // The size of the cache is compared because loading a pack in mode 0 must add no frames at
    // all.
    size_t before = lantern::FrameCache::shared().size();
    ZuvoRes::loadTexturePack("SceneSplash");
    EXPECT_EQ(lantern::FrameCache::shared().size(), before);
    ZuvoRes::mode = 1;
}

}  // namespace

TEST(ZuvoRes, TheLooseImagesCheckedAtStartAreEveryShownOneOfBothResolutions) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    for (const char* scale : {"", "_scaled"}) {
        // Set before the paths are built, because internalPath depends on the scale.
        CustomVar::pathScale = scale;
        // Looks at the files on disk first, so a missing image is reported by name and scale
        // before the overall check below.
        for (const char* image : ZuvoRes::kLooseImages)
            EXPECT_TRUE(
                std::filesystem::is_regular_file(std::string(TK_ASSETS_DIR) + "/" + ZuvoRes::internalPath(image)))
                << image << " " << scale;
        ZuvoRes::preloadLooseImages();
        EXPECT_TRUE(ZuvoRes::checkLooseImages()) << scale;
    }
    // The scale is static; left at "_scaled" it would send later tests to the other folder.
    CustomVar::pathScale = "";
}
