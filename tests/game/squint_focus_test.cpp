// The focus test played headless: tilt samples drift the due object, a second on its point
// runs cek, a centred object snaps with a sparkle, both snapped set the done mark and lead back
// to the examination; Home and the back key lead to the roster.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/squint/FocusTilt.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"
#include "treatment_test_support.h"

namespace {

using treatmenttest::tilt;

class FocusTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        treatmenttest::freshVisit(3);
        scene_ = treatmenttest::start<SceneJuling3TesFokus>(w_);
        ASSERT_NE(scene_, nullptr);
    }

    // The one sample that takes the object to `to` (a careful hand), clamped to 1 g.
    void steer(lantern::Sprite* object, lantern::Vec2 to) {
        const focus::Gaps g = focus::measureGaps(scene_->leftObject()->position(), scene_->leftObject()->contentSize(),
                                                 GlobalVar::relativeSize.x);
        const lantern::Vec2 at = object->position();
        auto part = [](float want, float gap) { return std::clamp(double(want) / (gap / 10), -1.0, 1.0); };
        const double ax = to.x < at.x ? part(to.x - at.x, g.left) : part(to.x - at.x, g.right);
        const double ay = to.y < at.y ? part(to.y - at.y, g.bottom) : part(to.y - at.y, g.top);
        tilt(w_, ax, ay, gametest::kFrame);
    }
    void steerAndHold(lantern::Sprite* object, lantern::Vec2 to, float holdSeconds) {
        for (int i = 0; i < 10; ++i) steer(object, to);
        tilt(w_, 0, 0, holdSeconds);
    }
    int sparkles() const {
        int n = 0;
        for (const auto& c : scene_->children()) {
            if (dynamic_cast<lantern::ParticleSystem*>(c.get()) && c->localZOrder() == SceneJuling3TesFokus::kSparkleZ)
                ++n;
        }
        return n;
    }

    gametest::World w_;
    SceneJuling3TesFokus* scene_ = nullptr;
};

TEST_F(FocusTestScene, HeldFlatOnlyTheFirstSampleMovesTheLeftObjectIntoItsBox) {
    EXPECT_TRUE(w_.stage().isAccelerometerEnabled());
    EXPECT_TRUE(scene_->leftActive());
    EXPECT_FALSE(scene_->rightActive());
    tilt(w_, 0, 0, 1);
    EXPECT_EQ(scene_->leftObject()->position(), lantern::Vec2(367, 292));
    EXPECT_EQ(scene_->rightObject()->position(), lantern::Vec2(691, 502));
}

TEST_F(FocusTestScene, BothObjectsSnappedSetTheMarkAndReturnToTheExamination) {
    steerAndHold(scene_->leftObject(), scene_->leftPoint()->position(), 0.5f);
    EXPECT_TRUE(scene_->leftActive()) << "cek waits a second on the point";
    tilt(w_, 0, 0, 0.6f);
    EXPECT_FALSE(scene_->leftActive());
    tilt(w_, 0, 0, 0.3f);  // the 0.25 s snap, then showParticle
    EXPECT_EQ(scene_->leftObject()->position(), scene_->leftPoint()->position());
    EXPECT_TRUE(scene_->rightActive());
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), 1);
    EXPECT_EQ(CustomVar::ItemDone[1], 0);

    tilt(w_, 0, 0, gametest::kFrame);
    EXPECT_EQ(scene_->rightObject()->position(), lantern::Vec2(691, 478)) << "into its box at once";
    steerAndHold(scene_->rightObject(), scene_->rightPoint()->position(), 1.4f);
    EXPECT_FALSE(scene_->rightActive());
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), 2);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1);
    w_.seconds(1.0f);
    EXPECT_EQ(w_.timesPlayed("sfx/voices_id/chara_yeah3"), 1);
    EXPECT_EQ(w_.sceneName(), "SceneJuling3TesFokus") << "closing waits 2 s";
    // And until the cheer has ended.
    const float closeAt = cheer::closingDelay(SceneJuling3TesFokus::kClosingDelay, cheer::sDoneSeconds(3));
    ASSERT_TRUE(w_.until("SceneJuling1HalamanUtama", closeAt - 1.0f + 0.3f));
    w_.seconds(0.5f);
    EXPECT_FALSE(w_.stage().isAccelerometerEnabled());
}

TEST_F(FocusTestScene, AMomentOnThePointStillRunsCekAndAnObjectRestingOnItIsCheckedAgain) {
    // In for a moment and straight out again: cek still runs, and finds it off the centre.
    steer(scene_->leftObject(), scene_->leftPoint()->position());
    steer(scene_->leftObject(), {367, 292});
    tilt(w_, 0, 0, 1.2f);
    EXPECT_TRUE(scene_->leftActive());
    const int cues = w_.timesPlayed("sfx/almost");
    // In at the edge of the point's bounds and resting there: the "almost" cue, once, and
    // checks every kRecheckSeconds while it rests.
    steerAndHold(scene_->leftObject(), {367, 300}, 1.2f);
    EXPECT_TRUE(scene_->leftActive());
    EXPECT_EQ(w_.timesPlayed("sfx/almost"), cues + 1);
    tilt(w_, 0, 0, 2 * SceneJuling3TesFokus::kRecheckSeconds);
    EXPECT_TRUE(scene_->leftActive());
    EXPECT_EQ(w_.timesPlayed("sfx/almost"), cues + 1) << "cued once per visit of the point";
    // Over the centre without leaving: the next check snaps it.
    steerAndHold(scene_->leftObject(), scene_->leftPoint()->position(), SceneJuling3TesFokus::kRecheckSeconds + 0.05f);
    EXPECT_FALSE(scene_->leftActive());
}

TEST_F(FocusTestScene, TheRightObjectStepsByTheGapsAroundTheLeftOne) {
    steerAndHold(scene_->leftObject(), scene_->leftPoint()->position(), 1.5f);
    ASSERT_TRUE(scene_->rightActive());
    // Left at rest on (314, 386): bottom gap 341, right gap 665, whatever the right object's place.
    tilt(w_, 0.1, -1, gametest::kFrame);
    EXPECT_FLOAT_EQ(scene_->rightObject()->position().y, 478 - 34.1f);
    EXPECT_FLOAT_EQ(scene_->rightObject()->position().x, 691 + 6.65f);
    EXPECT_EQ(scene_->leftObject()->position(), scene_->leftPoint()->position()) << "a snapped object stays";
}

TEST_F(FocusTestScene, ARightObjectAlreadyOnItsPointFinishesWithTheLeftSnap) {
    // Bigger art could make the two overlap from the start; the rule does not look at activity.
    scene_->rightObject()->setPosition(scene_->rightPoint()->position() + lantern::Vec2(30, 30));
    const lantern::Vec2 rightBefore = scene_->rightObject()->position();
    steerAndHold(scene_->leftObject(), scene_->leftPoint()->position(), 1.5f);
    EXPECT_FALSE(scene_->rightActive()) << "never followed the tilt";
    EXPECT_EQ(scene_->rightObject()->position(), rightBefore);
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
    EXPECT_EQ(scene_->destination(), SceneJuling3TesFokus::kToExamination);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1);
}

TEST_F(FocusTestScene, HomeAndBackLeaveForTheRosterWithoutTheMark) {
    for (bool useBack : {false, true}) {
        treatmenttest::freshVisit(3);
        scene_ = treatmenttest::start<SceneJuling3TesFokus>(w_);
        ASSERT_NE(scene_, nullptr);
        w_.seconds(0.6f);
        if (useBack) {
            w_.back();
        } else {
            w_.tap({61, 710});
        }
        EXPECT_EQ(CustomVar::ItemDone[1], 0);
        EXPECT_EQ(scene_->destination(), SceneJuling3TesFokus::kToRoster);
        EXPECT_GE(w_.timesPlayed("sfx/touch"), 1);
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 1)) << (useBack ? "back" : "home");
    }
}

TEST_F(FocusTestScene, HomeInTheTwoSecondsAfterCompletionStillGoesToTheRoster) {
    steerAndHold(scene_->leftObject(), scene_->leftPoint()->position(), 1.5f);
    steerAndHold(scene_->rightObject(), scene_->rightPoint()->position(), 1.4f);
    ASSERT_EQ(CustomVar::ItemDone[1], 1);
    w_.tap({61, 710});
    ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
}

TEST_F(FocusTestScene, TheTiltHintRocksOnceAndIsGoneAfterThreeSeconds) {
    w_.seconds(1.5f);
    EXPECT_TRUE(scene_->tiltHint()->isVisible());
    EXPECT_NEAR(scene_->tiltHint()->rotation(), 0, 0.5f);
    w_.seconds(1.6f);
    EXPECT_FALSE(scene_->tiltHint()->isVisible());
    EXPECT_NEAR(scene_->tiltHint()->rotation(), 0, 0.5f);
}

// The mouse: a held drag is a sample a frame towards it, a still press or a release stops the
// drift, and the device's samples wait while the mouse is held.
TEST_F(FocusTestScene, AHeldDragTiltsLikeTheDeviceAndStopsWhenLetGo) {
    w_.seconds(0.1f);
    tilt(w_, 0, 0, gametest::kFrame);  // into its box
    lantern::Sprite* left = scene_->leftObject();
    const lantern::Vec2 start = left->position();
    w_.stage().touchDown({600, 300});
    w_.seconds(0.2f);
    EXPECT_TRUE(scene_->isDragging());
    EXPECT_EQ(left->position(), start) << "a press that has not moved is flat";

    w_.stage().touchMove({600, 340});
    w_.stage().frame(gametest::kFrame);
    // One frame: 0.1 g up, a tenth of the gap above per g.
    const float top = focus::measureGaps(start, left->contentSize(), GlobalVar::relativeSize.x).top;
    EXPECT_NEAR(left->position().y, start.y + 0.1f * top / 10, 0.01f);
    EXPECT_FLOAT_EQ(left->position().x, start.x);
    // The device tilting the other way meanwhile is not added.
    const float before = left->position().y;
    w_.stage().acceleration(0, -1, 0);
    w_.stage().frame(gametest::kFrame);
    EXPECT_GT(left->position().y, before);

    w_.stage().touchUp({600, 340});
    w_.stage().frame(gametest::kFrame);
    EXPECT_FALSE(scene_->isDragging());
    const lantern::Vec2 rest = left->position();
    w_.seconds(0.5f);
    EXPECT_EQ(left->position(), rest);
}

TEST_F(FocusTestScene, TheHintOfKeysAndMouseIsInTheLanguage) {
    for (int language : {0, 1}) {
        GlobalVar::language = language;
        treatmenttest::freshVisit(3);
        scene_ = treatmenttest::start<SceneJuling3TesFokus>(w_);
        ASSERT_NE(scene_, nullptr);
        ASSERT_NE(scene_->keysHint(), nullptr);
        EXPECT_EQ(scene_->keysHint()->imageName(),
                  std::string("SceneJuling3TesFokus/") + (language ? "EN_" : "") + "PetunjukTombolMouse.png");
        w_.seconds(3.5f);
        EXPECT_TRUE(scene_->keysHint()->isVisible());
        // Below the test frame, inside the screen.
        const lantern::Rect box = scene_->keysHint()->worldBoundingBox();
        EXPECT_GE(box.origin.y, 0);
        EXPECT_LE(box.origin.y + box.size.height, 120);
    }
    GlobalVar::language = 0;
}

}  // namespace
