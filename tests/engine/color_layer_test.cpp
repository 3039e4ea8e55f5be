// Colour and gradient layers: placement, opacity that stays with the layer, gradient direction.
#include <gtest/gtest.h>

#include "lantern/color_layer.h"
#include "lantern/sprite.h"
#include "render_test_support.h"

namespace lantern {
namespace {

using namespace rendertest;

// Renders colour layers and gradients into small images and judges them by their pixels, so that
// placement, blending and drawing order are tested through what would be seen. Blended colours are
// compared through near() with a small tolerance, solid ones exactly. The screen-size test is the
// exception: it renders nothing and looks at the layer's size.
TEST(LayerColor, FillsItsRectangleFromItsPosition) {
    auto layer = LayerColor::create({255, 0, 0, 255}, {30, 20});
    layer->setPosition(10, 5);
    Image img = renderNodeToImage(*layer, {100, 100});
    // The red area starts at the position itself, so a layer is placed by its corner and not its
    // centre: x runs from 10 to 40 and y from 5 to 25.
    EXPECT_EQ(inkBounds(img, [](Color4B c) { return c == kRed; }), Rect(10, 5, 30, 20));
    EXPECT_EQ(layer->typeName(), "LayerColor");
}

TEST(LayerColor, DimsWhatIsBehindButNotItsChildren) {
    auto root = LayerColor::create(kWhite, {100, 100});
    auto overlay = LayerColor::create({0, 0, 0, 155}, {100, 100});
    auto child = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    child->setPosition(50, 50);
    overlay->addChild(child);
    root->addChild(overlay);
    Image img = renderNodeToImage(*root, {100, 100});
    // Black at alpha 155 over white leaves 255 - 155 = 100 in each channel.
    EXPECT_TRUE(near(atPoint(img, 10, 10), {100, 100, 100, 255}, 1));
    // A child that inherited the overlay's alpha would come out mixed with what is behind it, so
    // exact red shows that the alpha stays with the layer.
    EXPECT_EQ(atPoint(img, 50, 50), kRed);
}

TEST(LayerColor, WithoutSizeCoversTheScreen) {
    auto layer = LayerColor::create(kWhite);
    EXPECT_GT(layer->contentSize().width, 0);
    EXPECT_GT(layer->contentSize().height, 0);
}

struct GradientCase {
    Vec2 direction;
    Vec2 startPoint, endPoint;  // where the start and the end colour show
};

TEST(LayerGradient, RunsFromStartToEndAlongItsDirection) {
    // The sample points lie half a unit inside the edges, at the centres of the first and last
    // pixels.
    const GradientCase cases[] = {
        {{1, 0}, {0.5f, 50}, {99.5f, 50}},
        {{0, -1}, {50, 99.5f}, {50, 0.5f}},
        {{-1, 0}, {99.5f, 50}, {0.5f, 50}},
    };
    for (const auto& c : cases) {
        auto g = LayerGradient::create(kBlack, {102, 51, 51, 255}, {100, 100}, c.direction);
        // The white background would show through wherever the gradient failed to paint.
        Image img = renderNodeToImage(*g, {100, 100}, 1.0f, kWhite);
        EXPECT_TRUE(near(atPoint(img, c.startPoint.x, c.startPoint.y), kBlack, 3)) << c.direction.x;
        EXPECT_TRUE(near(atPoint(img, c.endPoint.x, c.endPoint.y), {102, 51, 51, 255}, 3)) << c.direction.x;
        // Halfway gives 102 / 2 = 51 and 51 / 2 = 25.5, rounded to 26.
        EXPECT_TRUE(near(atPoint(img, 50, 50), {51, 26, 26, 255}, 3)) << c.direction.x;
    }
}

TEST(LayerGradient, OpacityFadesBothEnds) {
    auto g = LayerGradient::create(kBlack, kBlack, {100, 100}, {1, 0});
    g->setOpacity(0);
    Image hidden = renderNodeToImage(*g, {100, 100}, 1.0f, kWhite);
    EXPECT_EQ(countPixels(hidden, [](Color4B c) { return c == kWhite; }), 100 * 100);
    g->setOpacity(155);
    Image dimmed = renderNodeToImage(*g, {100, 100}, 1.0f, kWhite);
    // Both ends are black, so any point would do: 155 of black over white leaves 100.
    EXPECT_TRUE(near(atPoint(dimmed, 50, 50), {100, 100, 100, 255}, 1));
}

}  // namespace
}  // namespace lantern
