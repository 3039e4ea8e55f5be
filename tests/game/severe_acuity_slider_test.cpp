// The slider on its own: the knob follows the finger within half the travel of the bar's centre,
// its value runs 0 to 1 along the travel, and only a touch that began on the knob holds it.
#include <gtest/gtest.h>

#include "lantern/node.h"
#include "scenes/treatments/shared/Slider.h"

namespace {

// The travel runs from 217 - 122.5 = 94.5 to 217 + 122.5 = 339.5, and the expected values below
// all come from (x - 94.5) / 245.
constexpr float kHalf = 122.5f;
constexpr lantern::Vec2 kBarAt{217, 62};
constexpr float kKnobY = 64;

class SliderTest : public ::testing::Test {
protected:
    // bar_ and knob_ are plain pointers to children of parent_, so parent_ has to outlive them and
    // the slider built on them.
    void SetUp() override {
        bar_ = parent_->addChild(lantern::Node::create());
        knob_ = parent_->addChild(lantern::Node::create());
        bar_->setPosition(kBarAt);
        knob_->setContentSize({90, 90});
        knob_->setAnchorPoint({0.5f, 0.5f});
        knob_->setPosition(kBarAt.x, kKnobY);
        slider_ = Slider(bar_, knob_, kHalf);
    }
    lantern::Vec2 onKnob() const { return knob_->position(); }

    std::shared_ptr<lantern::Node> parent_ = lantern::Node::create();
    lantern::Node* bar_ = nullptr;
    lantern::Node* knob_ = nullptr;
    Slider slider_;
};

TEST_F(SliderTest, TheKnobFollowsTheFingerAndStopsAtTheEndsOfItsTravel) {
    struct Case {
        float fingerX, knobX, value;
    };
    const Case cases[] = {
        {217, 217, 0.5f},          {217 - 50, 167, (122.5f - 50) / 245},
        {217 - 122.5f, 94.5f, 0},  {217 - 400, 94.5f, 0},
        {217 + 122.5f, 339.5f, 1}, {217 + 123, 339.5f, 1},
        {2000, 339.5f, 1},
    };
    // One grab serves every case, because the knob moves only while held. The finger's y of 300 is
    // far from the knob's line, which shows that only x counts.
    ASSERT_TRUE(slider_.grab(onKnob()));
    for (const Case& c : cases) {
        slider_.follow({c.fingerX, 300});
        EXPECT_FLOAT_EQ(knob_->position().x, c.knobX) << "finger at " << c.fingerX;
        EXPECT_FLOAT_EQ(knob_->position().y, kKnobY) << "the knob keeps to its line";
        EXPECT_FLOAT_EQ(slider_.value(), c.value) << "finger at " << c.fingerX;
    }
}

TEST_F(SliderTest, ATapOnTheKnobWithoutMovingHoldsItForThatTouchOnly) {
    EXPECT_FALSE(slider_.held());
    EXPECT_TRUE(slider_.grab(onKnob()));
    EXPECT_TRUE(slider_.held());
    EXPECT_TRUE(slider_.release()) << "the touch had taken hold";
    EXPECT_FALSE(slider_.held());
    EXPECT_FALSE(slider_.release()) << "the next touch has not";
}

TEST_F(SliderTest, ATouchBesideTheKnobNeitherHoldsNorMovesIt) {
    const float startX = knob_->position().x;
    // The knob is 90 wide about its centre, so its edge is 45 away and a touch at 46 just misses.
    EXPECT_FALSE(slider_.grab(onKnob() + lantern::Vec2{46, 0}));
    slider_.follow({startX - 60, kKnobY});
    EXPECT_FLOAT_EQ(knob_->position().x, startX);
    EXPECT_FALSE(slider_.release());
}

// placeKnob takes an offset from the bar's centre and does not clamp it: 125 lies 2.5 past the end
// and reads 247.5 / 245, about 1.01. Only follow clamps, so following to the knob's own place
// already pulls the value down to 1.
TEST_F(SliderTest, AStartPastTheEndKeepsItsValueUntilTheKnobMoves) {
    slider_.placeKnob(125);
    EXPECT_FLOAT_EQ(knob_->position().x, 217 + 125);
    EXPECT_GT(slider_.value(), 1);
    slider_.placeKnob(-40);
    EXPECT_FLOAT_EQ(slider_.value(), (122.5f - 40) / 245);
    slider_.placeKnob(125);
    ASSERT_TRUE(slider_.grab(onKnob()));
    slider_.follow(onKnob());
    EXPECT_FLOAT_EQ(slider_.value(), 1) << "the first move brings it back within the travel";
}

// A default-built slider has no bar or knob, so each call must cope without them.
TEST(SliderWithoutNodes, ReadsZeroAndIgnoresTheFinger) {
    Slider s;
    EXPECT_FALSE(s.grab({0, 0}));
    s.follow({10, 10});
    s.placeKnob(5);
    EXPECT_EQ(s.value(), 0);
}

}  // namespace
