// The acuity test played headless: a knob carried to a place and let go accepts its picture only
// inside the open band, and only for the knob that touch held; the knobs stop at the ends of
// their bars; both pictures accepted set the mark and lead back to the examination, or to the
// roster when Home is pressed in the two seconds before.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomVar.h"
#include "lantern/particles.h"
#include "lantern/random.h"
#include "lantern/sprite.h"
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "treatment_test_support.h"

namespace {

using Scene = SceneRabunBerat4TesKetajamanMata;
using Side = Scene::Side;
constexpr lantern::Color3B kGreen{0, 255, 0};

struct BandCase {
    float scale;
    bool accepted;
};
// The widened band's edges (0.31 to 0.46, open).
constexpr BandCase kBandCases[] = {{0.309f, false}, {0.31f, false}, {0.311f, true}, {0.459f, true}, {0.46f, false}};

// Distance of the knob from the middle of its bar, negative to the left. The picture's size
// follows from it: (offset + 122.5) / 245, so the middle gives 0.5.
float startOffset(const Side& s) { return s.slider.knob()->position().x - s.slider.bar()->position().x; }
// The marker's colour is what the player sees of `done`; the tests check both so that they cannot
// drift apart.
bool green(const Side& s) { return s.marker->color() == kGreen; }

// Runs each test once per screen size. The size comes in as the parameter and the world is built
// from it in the constructor.
class Acuity : public ::testing::TestWithParam<lantern::Size> {
protected:
    Acuity() : world_(GetParam()) {}
    void SetUp() override { REQUIRE_ASSET_TREE(); }

    // The first seed from 1 whose left knob starts where `wanted` holds.
    template <class Want>
    Scene* openWhere(Want wanted) {
        // Seeding just before the scene is opened makes its start repeatable. Each try opens a new
        // scene, so only the one returned may be used.
        for (uint32_t seed = 1; seed < 500; ++seed) {
            lantern::random::seed(seed);
            Scene* s = world_.open(2);
            if (s && wanted(startOffset(s->left()))) return s;
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is only
        // recorded and null goes back. Callers must check for it before using the scene.
        ADD_FAILURE() << "no seed gives the start wanted";
        return nullptr;
    }
    // Takes the first seed that opens a scene, so tests using it begin from the same start each
    // time.
    Scene* open() {
        return openWhere([](float) { return true; });
    }

    // Presses on the knob, slides the finger to x (world), lifts.
    void carry(const Side& s, float x) {
        const lantern::Vec2 from = treatmenttest::centreOf(s.slider.knob());
        world_.press(from);
        // The finger moves 30 above the knob's own height, which shows that only its x steers the
        // knob.
        world_.slide({x, from.y + 30});
        world_.lift({x, from.y + 30});
    }
    void tap(const Side& s) {
        const lantern::Vec2 at = treatmenttest::centreOf(s.slider.knob());
        world_.press(at);
        world_.lift(at);
    }
    // The finger x that leaves the picture nearest `scale`, of the floats around the exact place.
    // At an end of the band, the nearest not inside it: no finger may give exactly 0.42.
    static float fingerFor(const Side& s, float scale) {
        const float bar = s.slider.bar()->position().x;
        // Works out the size in float just as it follows from the knob's place, so the rounding is
        // known before a finger position is chosen.
        const auto scaleAt = [bar](float x) { return (x - bar + Scene::kHalfTravel) / (2 * Scene::kHalfTravel); };
        const bool end = scale == Scene::kBandLow || scale == Scene::kBandHigh;
        const auto allowed = [&](float x) {
            // At the lower end only sizes at or below it are allowed, at the upper end only those
            // at or above it. Otherwise rounding could put the picture just inside the band, and a
            // case that expects refusal would be accepted.
            return !end || (scale == Scene::kBandLow ? scaleAt(x) <= scale : scaleAt(x) >= scale);
        };
        // The size formula solved for x: a size of 0.4 gives bar + 98 - 122.5, which is 24.5 left
        // of the middle.
        float x = bar + scale * 2 * Scene::kHalfTravel - Scene::kHalfTravel;
        // Steps back 8 floats, so that the 16 tried below lie on both sides of the computed place.
        for (int i = 0; i < 8; ++i) x = std::nextafter(x, -1e9f);
        // Not-a-number stands for nothing found yet, and is what comes back if no float tried is
        // allowed.
        float best = std::nanf("");
        for (int i = 0; i < 16; ++i, x = std::nextafter(x, 1e9f)) {
            if (!allowed(x)) continue;
            if (std::isnan(best) || std::fabs(scaleAt(x) - scale) < std::fabs(scaleAt(best) - scale)) best = x;
        }
        return best;
    }
    // A running total over all scenes of this world, so tests compare it with the count taken
    // before.
    int snaps() const { return world_.w.timesPlayed("sfx/done_effect1"); }
    // Counts particle systems directly on the open scene and at the sparkle's depth, so others are
    // left out. Unlike the sounds, this starts again with each new scene.
    int sparkles() const {
        int n = 0;
        for (const auto& c : world_.s->children()) {
            if (dynamic_cast<lantern::ParticleSystem*>(c.get()) && c->localZOrder() == Scene::kSparkleZ) ++n;
        }
        return n;
    }

    treatmenttest::SceneWorld<Scene> world_;
};

TEST(AcuityBand, IsOpenAtBothEnds) {
    for (const BandCase& c : kBandCases) EXPECT_EQ(Scene::inBand(c.scale), c.accepted) << c.scale;
}

TEST_P(Acuity, OnlyAPictureLetGoInsideTheOpenBandIsAccepted) {
    for (bool leftSide : {true, false}) {
        for (const BandCase& c : kBandCases) {
            // A new scene for each case, because an accepted knob can no longer be moved.
            Scene* s = open();
            ASSERT_NE(s, nullptr);
            const Side& side = leftSide ? s->left() : s->right();
            const int snapsBefore = snaps();
            carry(side, fingerFor(side, c.scale));
            // On a screen up to 1366 wide, neighbouring floats of x lie at most about 0.00012
            // apart, worth 5e-7 in size, so 1e-6 leaves room for rounding.
            EXPECT_NEAR(side.picture->scale(), c.scale, 1e-6f);
            EXPECT_EQ(side.done, c.accepted) << c.scale << (leftSide ? " left" : " right");
            EXPECT_EQ(green(side), c.accepted) << c.scale;
            EXPECT_EQ(snaps() - snapsBefore, c.accepted ? 1 : 0) << c.scale;
            EXPECT_EQ(sparkles(), c.accepted ? 1 : 0) << c.scale;
            EXPECT_FALSE((leftSide ? s->right() : s->left()).done);
        }
    }
}

TEST_P(Acuity, AKnobStartingInTheBandNeedsATouchOnIt) {
    // These offsets give sizes from 0.35 to 0.42, well inside the band: (-36.75 + 122.5) / 245 is
    // 0.35. The picture thus fits before anyone has touched it.
    Scene* s = openWhere([](float r) { return r > -36.75f && r < -19.6f; });
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Scene::inBand(s->left().picture->scale()));
    world_.w.seconds(1);
    EXPECT_FALSE(s->left().done) << "never touched";
    // Another knob's touch does not accept it.
    tap(s->right());
    EXPECT_FALSE(s->left().done);
    EXPECT_FALSE(green(s->left()));
    // Nor does a touch beside it.
    world_.press({s->left().slider.bar()->worldBoundingBox().maxX() - 2, 200});
    world_.lift({s->left().slider.bar()->worldBoundingBox().maxX() - 2, 200});
    EXPECT_FALSE(s->left().done);
    // A tap on it without moving does.
    tap(s->left());
    // Letting go is what decides, with the size as it is then, so no movement is needed.
    EXPECT_TRUE(s->left().done);
    EXPECT_TRUE(green(s->left()));
    // An accepted knob cannot be dragged again.
    const float x = s->left().slider.knob()->position().x;
    carry(s->left(), x + 100);
    EXPECT_EQ(s->left().slider.knob()->position().x, x);
}

TEST_P(Acuity, KnobsStopAtTheEndsOfTheirBars) {
    Scene* s = open();
    ASSERT_NE(s, nullptr);
    for (bool leftSide : {true, false}) {
        const Side& side = leftSide ? s->left() : s->right();
        const float bar = side.slider.bar()->position().x;
        carry(side, bar - 400);
        EXPECT_EQ(side.slider.knob()->position().x, bar - Scene::kHalfTravel);
        EXPECT_EQ(side.picture->scale(), 0);
        // This second carry works only because the first ended at size 0, outside the band. Had
        // the side been accepted there, its knob would be fixed.
        carry(side, bar + 400);
        EXPECT_EQ(side.slider.knob()->position().x, bar + Scene::kHalfTravel);
        EXPECT_EQ(side.picture->scale(), 1);
        // The knob keeps its height although the finger was 30 above it.
        EXPECT_EQ(side.slider.knob()->position().y, 64);
    }
}

TEST_P(Acuity, StartsLieFrom40LeftTo125RightSizingThePictures) {
    float lowest = 1000, highest = -1000;
    // The 200 seeds give 400 starts, enough here to hit both ends of the range exactly. With fewer
    // seeds the two checks after the loop could fail without any change to the scene.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        lantern::random::seed(seed);
        Scene* s = world_.open(1 + int(seed % 6));
        ASSERT_NE(s, nullptr);
        for (const Side* side : {&s->left(), &s->right()}) {
            const float r = startOffset(*side);
            EXPECT_EQ(r, std::round(r));
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
            // The leftmost start, -40, gives 82.5 / 245, about 0.34, which lies inside the band.
            EXPECT_FLOAT_EQ(side->picture->scale(), (r + 122.5f) / 245);
            // Even a start inside the band must not show as accepted.
            EXPECT_FALSE(green(*side));
        }
    }
    EXPECT_EQ(lowest, -40);
    EXPECT_EQ(highest, 125);
}

TEST_P(Acuity, BothAcceptedMarkAndReturnToTheExaminationOnceTheCheerHasPlayed) {
    Scene* s = open();
    ASSERT_NE(s, nullptr);
    carry(s->right(), fingerFor(s->right(), 0.38f));
    EXPECT_EQ(CustomVar::ItemDone[2], 0) << "one side is not the test";
    carry(s->left(), fingerFor(s->left(), 0.4f));
    // The mark is set as soon as the second picture is accepted, before the cheer and the closing
    // delay, so leaving early cannot lose it.
    EXPECT_EQ(CustomVar::ItemDone[2], 1);
    EXPECT_EQ(s->destination(), Scene::kCodes.mainScene);
    EXPECT_EQ(snaps(), 2);
    EXPECT_EQ(world_.w.timesPlayed("sfx/done_effect2"), 1);
    world_.w.seconds(1.05f);
    EXPECT_EQ(world_.w.timesPlayed("sfx/voices_id/chara_yeah2"), 1);
    // At least 2 s, and until the cheer has ended.
    const float closeAt = cheer::closingDelay(SevereSubTest::kClosingDelay, cheer::sDoneSeconds(2));
    // Makes sure the cheer is the longer of the two waits; otherwise the check below would only
    // prove the 2 s.
    EXPECT_GT(closeAt, 2.0f) << "the cheer lasts past 2 s";
    // Stops 0.05 s before the closing time, counting the 1.05 s already spent.
    world_.w.seconds(closeAt - 1.05f - 0.05f);
    EXPECT_EQ(world_.w.sceneName(), "SceneRabunBerat4TesKetajamanMata") << "closing waits for the cheer";
    // The examination's row, or its stand-in while the row has no scene.
    const MainSceneRow& examination = mainSceneOf(Treatment::Severe);
    ASSERT_TRUE(world_.w.until(examination.name, 0.5f));
}

TEST_P(Acuity, HomeInThe2sLeadsToTheRosterWithTheMarkSet) {
    Scene* s = open();
    ASSERT_NE(s, nullptr);
    carry(s->left(), fingerFor(s->left(), 0.4f));
    carry(s->right(), fingerFor(s->right(), 0.4f));
    world_.w.seconds(1);
    // Pressed 1 s into the closing delay, Home replaces the examination as destination but leaves
    // the mark alone.
    world_.w.tap(SceneBase::kCornerHomeRaw);
    EXPECT_EQ(s->destination(), Scene::kCodes.roster);
    ASSERT_TRUE(world_.w.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[2], 1);
}

TEST_P(Acuity, HomeAndBackLeaveForTheRosterWithoutTheMark) {
    for (bool useBack : {false, true}) {
        Scene* s = open();
        ASSERT_NE(s, nullptr);
        carry(s->left(), fingerFor(s->left(), 0.4f));
        // Earlier rounds have played this sound too, so only the difference counts.
        const int touchesBefore = world_.w.timesPlayed("sfx/touch");
        if (useBack) {
            world_.w.back();
        } else {
            world_.w.tap(SceneBase::kCornerHomeRaw);
        }
        EXPECT_EQ(s->destination(), Scene::kCodes.roster);
        EXPECT_EQ(world_.w.timesPlayed("sfx/touch") - touchesBefore, 1);
        ASSERT_TRUE(world_.w.until("SceneDaftarPasien", 1)) << (useBack ? "back" : "home");
        EXPECT_EQ(CustomVar::ItemDone[2], 0);
    }
}

// The test names end in 43 for the 1024 wide screen and in 169 for the wider one.
INSTANTIATE_TEST_SUITE_P(On, Acuity, ::testing::Values(lantern::Size{1024, 768}, lantern::Size{1366, 768}),
                         [](const auto& info) { return info.param.width > 1024 ? "169" : "43"; });

TEST(AcuityAssets, EveryPatientOnBothDeviceClassesWithoutAMissingAsset) {
    REQUIRE_ASSET_TREE();
    const treatmenttest::ScreenState states[] = {
        {"SceneRabunBerat4TesKetajamanMata", {}, &SceneRabunBerat4TesKetajamanMata::scene}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
