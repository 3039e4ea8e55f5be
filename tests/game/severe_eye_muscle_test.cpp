// The eye-muscle test played headless: the dead zone, the boxes under a held knob, the release
// test, the first side's snap and sparkle, the second side finishing, the refusal after a
// release, Home in the last 2 s, and the way back to the examination.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/particles.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "severe_eye_muscle_fixture.h"

namespace {

using eyemuscle::Scene;
using eyemuscle::Side;

// Each test drives the real scene with touches and simulated time, then reads back object
// positions, sounds, sparkles and the step mark in CustomVar::ItemDone. The usual path is a grab
// that holds a knob off its home, time for the object to drift, and a release that tests the
// object against its target. The wait after a release matters, because a touch that comes too soon
// is refused and the next grab would move nothing. Tests that need an untouched side for each case
// open the scene again inside their loop.
class EyeMuscleTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use g_.s
        // without a null check of their own.
        ASSERT_NE(g_.open(3), nullptr);
    }
    // Finds the bursts among the scene's direct children by type and by z-order. The pointers are
    // borrowed from the scene, so call this again after time has passed instead of keeping the
    // result.
    std::vector<const lantern::ParticleSystem*> sparkles() const {
        std::vector<const lantern::ParticleSystem*> out;
        for (const auto& c : g_.s->children()) {
            auto* p = dynamic_cast<const lantern::ParticleSystem*>(c.get());
            if (p && c->localZOrder() == Scene::kSparkleZ) out.push_back(p);
        }
        return out;
    }
    eyemuscle::EyeMuscleWorld g_;
};

// The left object starts exactly on the left edge of its box, x = 200, which counts as inside
// because the box limits are inclusive.
TEST_F(EyeMuscleTest, LeftObjectEntersItsBoxAndTargetsStandBesideTheEyes) {
    EXPECT_EQ(g_.s->leftObject()->position(), lantern::Vec2(200, 371));
    EXPECT_EQ(g_.s->rightObject()->position(), lantern::Vec2(789, 298));
    const auto bounds = [](const Scene::Box& b) { return std::array<float, 4>{b.minX, b.maxX, b.minY, b.maxY}; };
    EXPECT_EQ(bounds(g_.s->leftBox()), (std::array<float, 4>{200, 440, 271, 501}));
    EXPECT_EQ(bounds(g_.s->rightBox()), (std::array<float, 4>{600, 840, 271, 501}));
    const auto eye = [](const lantern::Sprite* e) { return treatmenttest::centreOf(e); };
    const lantern::Vec2 lt = g_.s->leftTarget()->position(), rt = g_.s->rightTarget()->position();
    // The targets mirror each other: the left one lies to the left of eye A, the right one to the
    // right of eye B, by the same distance.
    EXPECT_FLOAT_EQ(lt.x, eye(g_.s->figure().eyeA()).x - Scene::kTargetBesideEye);
    EXPECT_FLOAT_EQ(lt.y, eye(g_.s->figure().eyeA()).y);
    EXPECT_FLOAT_EQ(rt.x, eye(g_.s->figure().eyeB()).x + Scene::kTargetBesideEye);
    // An object cannot leave its box, so a target outside these limits could not be met exactly.
    EXPECT_TRUE(g_.s->leftBox().minX <= lt.x && lt.x <= g_.s->leftBox().maxX);
    EXPECT_TRUE(g_.s->rightBox().minX <= rt.x && rt.x <= g_.s->rightBox().maxX);
}

// The dead zone is judged on each axis by itself: (-8, 8) is about 11.3 from home in a straight
// line, yet it moves nothing. 8.9 shows that an offset is not rounded up to 9.
TEST_F(EyeMuscleTest, AKnobLessThanNineFromHomeMovesNothing) {
    struct Case {
        Side side;
        lantern::Vec2 offset;
        lantern::Vec2 perTick;  // the object's step each tick
    };
    const Case cases[] = {
        {Side::Left, {8, 0}, {0, 0}},     {Side::Left, {0, -8}, {0, 0}},  {Side::Right, {-8, 8}, {0, 0}},
        {Side::Left, {9, 0}, {1, 0}},     {Side::Left, {0, -9}, {0, -1}}, {Side::Right, {-9, 9}, {-1, 1}},
        {Side::Right, {8.9f, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        g_.grab(c.side, c.offset);
        // Read after the grab, because the cases share one scene and each object starts from where
        // the previous case left it.
        const lantern::Vec2 before = g_.object(c.side)->position();
        g_.w.seconds(0.3f);  // 20 ticks
        const lantern::Vec2 moved = g_.object(c.side)->position() - before;
        // The tolerance is two ticks of movement, so a step of 1 must give 20 within 2. For a step
        // of 0 the tolerance is 0 as well, and the object must not have moved at all.
        EXPECT_NEAR(moved.x, c.perTick.x * 20, std::abs(c.perTick.x) * 2) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(moved.y, c.perTick.y * 20, std::abs(c.perTick.y) * 2) << c.offset.x << "," << c.offset.y;
        g_.letGoAndSettle(c.side);
    }
}

TEST_F(EyeMuscleTest, ObjectsNeverLeaveTheirBoxesUnderAHeldKnob) {
    const lantern::Vec2 corners[] = {{55, 55}, {-55, 55}, {-55, -55}, {55, -55}, {55, 0}, {0, -55}};
    for (Side side : {Side::Left, Side::Right}) {
        for (lantern::Vec2 corner : corners) {
            g_.grab(side, corner);
            // The box is checked on every frame, not just at the end, so an overshoot that is
            // corrected a frame later still fails.
            for (int frame = 0; frame < 120; ++frame) {
                g_.w.seconds(gametest::kFrame);
                ASSERT_TRUE(g_.insideBox(side)) << "frame " << frame << " toward " << corner.x << "," << corner.y;
            }
            g_.letGoAndSettle(side);
            // A finished side no longer accepts the finger, so an accidental snap here would leave
            // the remaining corners testing nothing.
            ASSERT_FALSE(g_.done(side)) << "far from the target";
        }
    }
    // The last two pushes are along one axis each: right to maxX, then down to minY with x kept.
    // Their order is what puts the object at (840, 271).
    const Scene::Box b = g_.s->rightBox();
    EXPECT_EQ(g_.s->rightObject()->position(), lantern::Vec2(b.maxX, b.minY)) << "held right, then down";
}

// The gap is cut to a whole number towards zero, then each axis is compared with the reach. With a
// reach of 28, 28.9 becomes 28 and snaps while 29 misses, and (28, 28) snaps although its straight
// distance is about 39.6.
TEST_F(EyeMuscleTest, AReleaseWithinTheReachOfTheTargetAfterTruncationSnapsANearMissIsCued) {
    constexpr float R = float(SceneRabunBerat3TestOtotMata::kReach);  // 28, widened from 14
    constexpr float A = float(SceneRabunBerat3TestOtotMata::kAlmostReach);
    struct Case {
        Side side;
        lantern::Vec2 gap;  // target minus object at the release
        bool reached;
        bool almost;  // the "almost" cue
    };
    const Case cases[] = {
        {Side::Left, {R - 1, 0}, true, false},  {Side::Left, {R, 0}, true, false},
        {Side::Left, {R + 1, 0}, false, true},  {Side::Left, {0, R - 1}, true, false},
        {Side::Left, {0, R}, true, false},      {Side::Left, {0, R + 1}, false, true},
        {Side::Left, {-R, -R}, true, false},    {Side::Left, {-R - 1, 0}, false, true},
        {Side::Left, {0, -R - 1}, false, true}, {Side::Left, {R + 0.9f, -R - 0.9f}, true, false},
        {Side::Right, {R, R}, true, false},     {Side::Right, {R + 1, R + 1}, false, true},
        {Side::Right, {-R, 0}, true, false},    {Side::Right, {0, -R - 1}, false, true},
        {Side::Right, {A, 0}, false, true},     {Side::Right, {A + 1, 0}, false, false},
    };
    for (const Case& c : cases) {
        // A snapped side stays done, so each case needs a newly opened scene.
        ASSERT_NE(g_.open(3), nullptr);
        // The sound count runs on across the cases, so each one compares against its own starting
        // value.
        const int cues = g_.w.timesPlayed("sfx/almost");
        lantern::Sprite* object = g_.object(c.side);
        object->setPosition(g_.target(c.side)->position() - c.gap);
        g_.grab(c.side, {5, 0});  // held within the dead zone: the object stays put
        g_.letGoAndSettle(c.side);
        EXPECT_EQ(g_.done(c.side), c.reached) << c.gap.x << "," << c.gap.y;
        EXPECT_EQ(g_.w.timesPlayed("sfx/almost") - cues, c.almost ? 1 : 0) << c.gap.x << "," << c.gap.y;
        if (c.reached) {
            EXPECT_EQ(object->position(), g_.target(c.side)->position()) << "snapped onto the target";
        } else {
            EXPECT_EQ(object->position(), g_.target(c.side)->position() - c.gap) << "left where it was";
        }
    }
}

// The sparkle's colour belongs to the side, not to the order: left is white and right is green,
// whichever is finished first.
TEST_F(EyeMuscleTest, TheFirstSideOnlySnapsAndSparklesTheSecondFinishes) {
    struct Case {
        Side first;
        lantern::Color4F firstSparkle, secondSparkle;  // start colours
    };
    const lantern::Color4F white{1.5f, 1.5f, 1.5f, 0.65f}, green{0.5f, 3, 0.5f, 0.65f};
    const Case cases[] = {{Side::Left, white, green}, {Side::Right, green, white}};
    for (const Case& c : cases) {
        ASSERT_NE(g_.open(3), nullptr);
        const Side second = c.first == Side::Left ? Side::Right : Side::Left;
        const int snaps = g_.w.timesPlayed("sfx/done_effect1"), dones = g_.w.timesPlayed("sfx/done_effect2");
        g_.steerOnto(c.first);
        ASSERT_TRUE(g_.done(c.first));
        EXPECT_EQ(g_.object(c.first)->position(), g_.target(c.first)->position());
        ASSERT_EQ(sparkles().size(), 1u);
        EXPECT_EQ(sparkles()[0]->config().startColor, c.firstSparkle);
        EXPECT_EQ(g_.w.timesPlayed("sfx/done_effect1"), snaps + 1);
        EXPECT_EQ(g_.w.timesPlayed("sfx/done_effect2"), dones) << "the first side only snaps";
        EXPECT_EQ(CustomVar::ItemDone[1], 0);

        g_.grab(c.first, {30, 30});
        EXPECT_FALSE(c.first == Side::Left ? g_.s->draggingLeft() : g_.s->draggingRight()) << "a done side stays";
        // There is no settling wait before the next steerOnto, so lifting a finger that never took
        // hold of a knob must not start a refusal.
        g_.letGo(c.first);

        g_.steerOnto(second);
        ASSERT_TRUE(g_.done(second));
        ASSERT_EQ(sparkles().size(), 1u) << "the first burst has gone";
        EXPECT_EQ(sparkles()[0]->config().startColor, c.secondSparkle);
        EXPECT_EQ(CustomVar::ItemDone[1], 1);
        EXPECT_EQ(g_.w.timesPlayed("sfx/done_effect2"), dones + 1);
        g_.w.seconds(0.9f);  // 1.1 s after the snap
        EXPECT_TRUE(g_.w.played("sfx/voices_id/chara_yeah3"));
        // At least 2 s, and until the cheer has ended.
        const float closeAt = cheer::closingDelay(SevereSubTest::kClosingDelay, cheer::sDoneSeconds(3));
        // Stops 0.1 s short of the closing time. If closeAt were 2, this would wait 0.8 s and
        // stand at 1.9 s, with the scene still up; the change must then come within the next 0.5
        // s.
        g_.w.seconds(closeAt - 1.1f - 0.1f);
        EXPECT_EQ(g_.w.sceneName(), "SceneRabunBerat3TestOtotMata") << "closing waits for the cheer";
        ASSERT_TRUE(g_.w.until("SceneRabunBerat1HalamanUtama", 0.5f)) << "back to the examination";
        // ItemDone is static, so it is cleared to keep this pass's mark out of the next one, which
        // expects 0 after its first side.
        CustomVar::ItemDone = {};
    }
}

// The refusal covers both pads: the left knob is released and the right one is pressed.
TEST_F(EyeMuscleTest, TouchesAreRefusedForHalfASecondAfterARelease) {
    g_.grab(Side::Left, {30, 0});
    g_.letGo(Side::Left);
    g_.w.seconds(0.4f);
    g_.press(g_.s->rightPad().home());
    EXPECT_FALSE(g_.s->draggingRight()) << "refused";
    g_.lift(g_.s->rightPad().home());
    // Brings the wait since the left release to half a second. The refused press and its lift must
    // not restart the period, or the next press would fail too.
    g_.w.seconds(0.1f);
    g_.press(g_.s->rightPad().home());
    EXPECT_TRUE(g_.s->draggingRight());
    EXPECT_TRUE(g_.w.played("sfx/drag"));
}

TEST_F(EyeMuscleTest, HomeAfterTheSecondSideGoesToTheRosterWithTheMark) {
    g_.steerOnto(Side::Left);
    g_.steerOnto(Side::Right);
    ASSERT_TRUE(g_.done(Side::Right));
    // The tap has to land during the closing delay, before the scene returns to the examination by
    // itself; the mark is already set by then.
    g_.w.tap(g_.s->homeButton()->worldBoundingBox().center());
    EXPECT_TRUE(g_.w.played("sfx/touch"));
    ASSERT_TRUE(g_.w.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
}

TEST_F(EyeMuscleTest, HomeAndTheBackKeyLeaveTheStepUndone) {
    // Leaving before either side is finished must not set the mark.
    g_.w.back();
    ASSERT_TRUE(g_.w.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[1], 0);
}

TEST_F(EyeMuscleTest, ATouchAwayFromTheKnobsDoesNothing) {
    g_.press({512, 384});
    g_.slide({600, 300});
    EXPECT_FALSE(g_.s->draggingLeft() || g_.s->draggingRight());
    g_.lift({600, 300});
    EXPECT_FALSE(g_.s->isFrozen());
    EXPECT_FALSE(g_.w.played("sfx/drag"));
}

}  // namespace

namespace {

// The margin is (1366 - 1024) / 2 = 171, so the left box runs from x = 371 to 611 while its y
// limits stay as they are at 4:3.
TEST(EyeMuscleScreens, WideScreenBoxesAndKnobBoundsAreWholeNumbers) {
    REQUIRE_ASSET_TREE();
    eyemuscle::EyeMuscleWorld g({1366, 768});
    ASSERT_NE(g.open(5), nullptr);
    const float margin = GlobalVar::relativeSize.x;
    ASSERT_EQ(margin, 171);
    const Scene::Box l = g.s->leftBox();
    EXPECT_EQ((std::array<float, 4>{l.minX, l.maxX, l.minY, l.maxY}),
              (std::array<float, 4>{margin + 200, margin + 440, 271, 501}));
    EXPECT_EQ(g.s->leftObject()->position(), lantern::Vec2(margin + 200, 371));
    // An offset far past the knob's range: it stops 55 from home on each axis, at x = 171 + 919 +
    // 55 = 1145.
    g.grab(Side::Right, {300, -300});
    EXPECT_EQ(g.s->rightPad().knob()->position(), lantern::Vec2(std::trunc(margin + 919 + 55), 86));
    g.w.seconds(2);
    EXPECT_EQ(g.s->rightObject()->position(), lantern::Vec2(g.s->rightBox().maxX, g.s->rightBox().minY));
    g.letGoAndSettle(Side::Right);
    // Steers from the corner of the box back to the target, which shows that the target can also
    // be reached with the margin added.
    g.steerOnto(Side::Right);
    EXPECT_TRUE(g.s->rightDone());
}

TEST(EyeMuscleScreens, EveryPatientBothDevicesWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    const treatmenttest::ScreenState states[] = {
        {"SceneRabunBerat3TestOtotMata", {1, 0, 0, 0, 0}, &Scene::scene},
    };
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
