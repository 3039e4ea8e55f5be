// Screenshots: a node tree, a stage's running scene and a renderer's last frame as PNG files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core_test_support.h"
#include "lantern/color_layer.h"
#include "lantern/screenshot.h"
#include "lantern/sprite.h"
#include "render_test_support.h"

namespace lantern {
namespace {

using namespace rendertest;

// Takes pictures of a stage, a node tree and a renderer's last frame and checks their size and
// colours. The file tests write PNGs under the temporary folder, with this function building the
// path, then load them back and remove them. Colours are compared exactly, so a loss on the way
// through the file would show.
std::string tempPng(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(Screenshot, StageShowsItsRunningScene) {
    coretest::World world;
    auto layer = LayerColor::create({0, 0, 255, 255});
    world.add(layer);
    auto s = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    s->setPosition(100, 700);
    world.add(s);
    world.frames(1);
    Image img = renderStageToImage(world.stage);
    ASSERT_EQ(img.width, int(world.stage.visibleSize().width));
    ASSERT_EQ(img.height, 768);
    EXPECT_EQ(atPoint(img, 500, 300), kBlue);
    EXPECT_EQ(atPoint(img, 100, 700), kRed);
    // The sprite was added after the layer and lies on top; all of its 10 x 10 pixels must be
    // visible.
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 100);
}

TEST(Screenshot, FilesReadBackAsDrawn) {
    auto root = LayerColor::create({10, 200, 30, 255}, {64, 48});
    const std::string nodePath = tempPng("lantern_node_shot.png");
    // At 2 pixels per point, 64 x 48 points become 128 x 96 pixels.
    ASSERT_TRUE(saveNodeScreenshot(*root, {64, 48}, nodePath, 2.0f));
    Image back = loadImageFile(nodePath);
    std::filesystem::remove(nodePath);
    EXPECT_EQ(back.width, 128);
    EXPECT_EQ(back.height, 96);
    EXPECT_EQ(back.at(5, 5), Color4B(10, 200, 30, 255));

    auto renderer = createSoftwareRenderer({16, 16});
    // An empty frame is enough: the clear colour fills it.
    renderer->beginFrame(kRed);
    renderer->endFrame();
    const std::string framePath = tempPng("lantern_frame_shot.png");
    ASSERT_TRUE(saveFrameScreenshot(*renderer, framePath));
    EXPECT_EQ(loadImageFile(framePath).at(3, 3), kRed);
    std::filesystem::remove(framePath);
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(saveFrameScreenshot(*renderer, "/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace lantern
