// The joystick pad: the knob kept a margin inside its pad (bounds truncated), its offset and
// steps truncated toward zero, its grab area, and its glide home with the call on arrival.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "lantern/scene.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shared/JoystickPad.h"

namespace {

// A 200-point pad with a 90-point knob at its centre, in a running scene. The stage in w_ keeps
// the scene alive, and pad_ and knob_ only point into it, so w_ is declared first and is destroyed
// last.
class JoystickPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = lantern::Scene::create();
        auto pad = lantern::Sprite::create();
        pad->setContentSize({200, 200});
        pad->setPosition({120.5f, 141});  // a wide screen's half-point margin
        auto knob = lantern::Sprite::create();
        knob->setContentSize({90, 90});
        knob->setPosition({120.5f, 141});
        pad_ = scene->add(pad);
        knob_ = scene->add(knob);
        w_.stage().runScene(scene);
        // One frame runs before the joystick is built on the placed sprites.
        w_.stage().frame(gametest::kFrame);
        joystick_ = JoystickPad(pad_, knob_);
    }

    gametest::World w_;
    lantern::Sprite* pad_ = nullptr;
    lantern::Sprite* knob_ = nullptr;
    JoystickPad joystick_;
};

TEST_F(JoystickPadTest, TheKnobFollowsTheFingerWithinTheMarginTruncated) {
    struct Case {
        lantern::Vec2 finger, knob;
    };
    // Bounds: x from trunc(20.5 + 45) = 65 to trunc(220.5 - 45) = 175, y from 86 to 196.
    const Case cases[] = {
        {{130, 150}, {130, 150}}, {{500, 141}, {175, 141}},    {{-40, 141}, {65, 141}},  {{120, 900}, {120, 196}},
        {{120, -9}, {120, 86}},   {{175.4f, 196}, {175, 196}}, {{300, 300}, {175, 196}},
    };
    // Each axis is held on its own: {300, 300} ends in the corner {175, 196}. Only the bounds are
    // truncated, so a finger within them is followed exactly.
    for (const Case& c : cases) {
        joystick_.dragTo(c.finger);
        EXPECT_EQ(knob_->position(), c.knob) << c.finger.x << "," << c.finger.y;
    }
}

TEST_F(JoystickPadTest, StepsAreTheOffsetByTheUnitTruncatedTowardZero) {
    struct Case {
        lantern::Vec2 offset;
        JoystickPad::Steps want;
    };
    // Every offset here stays within the bounds, so none is clamped. 17 / 9 = 1.89 gives 1, and
    // -8.9 / 9 gives 0 where rounding down would give -1. 54.5 reaches x = 175, the right bound.
    const Case cases[] = {
        {{0, 0}, {0, 0}},   {{8, -8}, {0, 0}},    {{8.9f, -8.9f}, {0, 0}},    {{9, -9}, {1, -1}},
        {{17, 18}, {1, 2}}, {{-45, 45}, {-5, 5}}, {{54.5f, -54.5f}, {6, -6}},
    };
    for (const Case& c : cases) {
        joystick_.dragTo(joystick_.home() + c.offset);
        // A tolerance, since adding the home position and taking it off again loses a little float
        // precision.
        EXPECT_NEAR(joystick_.offset().x, c.offset.x, 1e-4);
        EXPECT_NEAR(joystick_.offset().y, c.offset.y, 1e-4);
        EXPECT_EQ(joystick_.steps(9), c.want) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(JoystickPadTest, OnlyATouchOnTheKnobGrabsIt) {
    EXPECT_TRUE(joystick_.touches({120, 141}));
    // The corner is about 62 points from the centre, farther than the 45-point half width, so the
    // grab area is the knob's box and not a circle. 46 points to the side is outside it.
    EXPECT_TRUE(joystick_.touches({120.5f + 44, 141 - 44}));
    EXPECT_FALSE(joystick_.touches({120.5f + 46, 141}));
    // The box now spans x 125 to 215, which leaves out the old centre at 120.
    joystick_.dragTo({170, 190});
    EXPECT_FALSE(joystick_.touches({120, 141})) << "the knob has moved away";
    EXPECT_TRUE(joystick_.touches({170, 190}));
}

TEST_F(JoystickPadTest, LetGoTheKnobGlidesHomeInAThirdOfASecondThenCalls) {
    joystick_.dragTo({170, 190});
    int arrived = 0;
    joystick_.returnHome([&] { ++arrived; });
    w_.seconds(0.2f);
    EXPECT_NE(knob_->position(), joystick_.home());
    // The glide starts 49.5 across and 49 up from home, so a shorter offset shows that it is under
    // way.
    EXPECT_LT(joystick_.offset().length(), lantern::Vec2(49.5f, 49).length());
    EXPECT_EQ(arrived, 0);
    // 0.37 s in all, a little over the third of a second. The call must have come exactly once.
    w_.seconds(0.17f);
    EXPECT_EQ(knob_->position(), joystick_.home());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(joystick_.steps(9), (JoystickPad::Steps{0, 0}));
}

TEST_F(JoystickPadTest, ANewReturnReplacesTheOneUnderWay) {
    joystick_.dragTo({170, 190});
    int first = 0, second = 0;
    joystick_.returnHome([&] { ++first; });
    w_.seconds(0.1f);
    joystick_.returnHome([&] { ++second; });
    // Long enough for both glides to have ended. The replaced one's call is dropped, not made
    // early or late.
    w_.seconds(0.4f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A default-made joystick has no pad or knob. Dragging does nothing, returning home does not make
// the call, and a unit of 0 still gives zero steps.
TEST(JoystickPad, WithoutSpritesNothingHappens) {
    JoystickPad none;
    none.dragTo({10, 10});
    none.returnHome([] { FAIL() << "no knob to return"; });
    EXPECT_FALSE(none.touches({0, 0}));
    EXPECT_EQ(none.steps(9), (JoystickPad::Steps{0, 0}));
    EXPECT_EQ(none.steps(0), (JoystickPad::Steps{0, 0}));
}

}  // namespace
