// The in-game message box: what it says, the card taking its own touches only, and OK closing it
// once with its call-back.
#include <gtest/gtest.h>

#include "engine/core_test_support.h"
#include "lantern/events.h"
#include "lantern/layer.h"
#include "lantern/message_box.h"

using namespace lantern;

namespace {

// Shows a message box over a layer that claims every touch it is offered, then taps beside the
// card, on it and on its OK button. Two counters tell the outcomes apart: one for touches that
// reached the layer, one for runs of the OK callback. A tap that changes neither was taken by the
// card.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct BoxScreen {
    coretest::World world;
    int below = 0;  // touches that reached the screen under the box
    int oks = 0;
    // Not an owner: OK takes the box out of the scene, so read what you need from it before that
    // tap.
    MessageBox* box = nullptr;

    BoxScreen() {
        world.stage.frame(coretest::kFrame);
        auto layer = Layer::create();
        auto l = TouchListener::create();
        l->swallowTouches = true;
        l->onBegan = [this](const Touch&) {
            ++below;
            return true;
        };
        layer->addEventListener(l);
        world.add(layer);
        box = MessageBox::show(world.scene.get(), "Connection Failed", "Could not connect.\nTry again", kFont,
                               [this] { ++oks; });
        world.frames(1);
    }
    void tap(Vec2 at) {
        world.stage.touchDown(at);
        world.frames(1);
        world.stage.touchUp(at);
        world.frames(1);
    }
};

TEST(MessageBoxTest, ShowsItsTitleAndTextOnACardAboveTheScreen) {
    BoxScreen s;
    ASSERT_NE(s.box, nullptr);
    EXPECT_EQ(s.world.scene->childByName(MessageBox::kName), s.box);
    EXPECT_EQ(s.box->textContent(), "Connection Failed\nCould not connect.\nTry again");
    EXPECT_EQ(s.box->localZOrder(), MessageBox::kZOrder);
    const Rect ok = s.box->okBox();
    EXPECT_GT(ok.size.width, 0);
    const Rect screen(0, 0, s.world.stage.visibleSize().width, s.world.stage.visibleSize().height);
    // Two opposite corners inside the screen mean the whole button is inside.
    EXPECT_TRUE(screen.contains(ok.origin) && screen.contains({ok.maxX(), ok.maxY()}));
}

TEST(MessageBoxTest, OkClosesItOnceAndTouchesBesideTheCardReachTheScreen) {
    BoxScreen s;
    s.tap({5, 5});
    EXPECT_EQ(s.below, 1) << "a touch beside the card";
    // Kept as a value because the same spot is tapped again after the box has closed.
    const Vec2 ok = s.box->okBox().center();
    // One full button height from the centre ends half a height past the button's edge.
    s.tap(ok + Vec2(0, s.box->okBox().size.height));  // on the card, not on OK
    EXPECT_EQ(s.below, 1);
    EXPECT_EQ(s.oks, 0);
    s.tap(ok);
    EXPECT_EQ(s.oks, 1);
    EXPECT_EQ(s.world.scene->childByName(MessageBox::kName), nullptr);
    s.tap(ok);
    EXPECT_EQ(s.oks, 1);
    // With the box gone, the last tap reaches the layer.
    EXPECT_EQ(s.below, 2);
}

TEST(MessageBoxTest, NoParentNoBox) { EXPECT_EQ(MessageBox::show(nullptr, "t", "x", kFont), nullptr); }

}  // namespace
