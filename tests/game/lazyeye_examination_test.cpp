// The lazy-eye examination played headless: the lids over straight pupils until the game is
// done, the shared torch narrowing the pupils under them, the training glasses opening the
// accuracy game, the two roads to the result, and Home to the roster with code 7.
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/shared/TorchAndGlasses.h"
#include "treatment_test_support.h"

namespace {

using Exam = ScenemataMalas1HalamanUtama;

// Opens the examination for a chosen patient and set of done marks, acts on it with touches, and
// reads back sprites, CustomVar globals and saved data. The marks passed to open decide the state
// the scene is built in: lids on or off, ticks, or straight on to the result when both steps are
// done. A torch hold keeps the finger down until lift is called, and the step's outcome is checked
// after that. One world serves several scenes within a test, so sound counts are compared or
// cleared between them.
class LazyEyeExamination : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
    }
    // A visit re-entered (no spoken line), the tools risen.
    Exam* open(int patient = 1, std::array<int, 5> done = {}) { return treatmenttest::reopen<Exam>(w_, patient, done); }
    lantern::Vec2 centreOf(lantern::Node* n) const { return treatmenttest::centreOf(n); }
    // Gives the place of child in the parent's list, or -1 when it is not a direct child. Among
    // siblings, a higher place is taken to mean drawn later and so on top.
    static long childIndex(const lantern::Node* parent, const lantern::Node* child) {
        const auto& kids = parent->children();
        for (size_t i = 0; i < kids.size(); ++i) {
            if (kids[i].get() == child) return long(i);
        }
        return -1;
    }
    // The finger is left down on purpose: callers steer the held torch on with touchMove and end
    // the hold with lift.
    void holdTorchAt(Exam* s, lantern::Vec2 at, float seconds) {
        treatmenttest::holdAt(w_, s->torchIcon(), at, seconds);
    }
    void lift(lantern::Vec2 at) { treatmenttest::lift(w_, at); }

    gametest::World w_;
};

TEST_F(LazyEyeExamination, TheLidsCoverStraightPupilsUntilTheGameIsDone) {
    for (int p = 1; p <= 6; ++p) {
        for (int gameDone : {0, 1}) {
            Exam* s = open(p, {0, gameDone, 0, 0, 0});
            // Patients count from 1 and the table from 0, so patient 1 uses entry 0.
            const PatientPlacement& place = kPatientPlacements[size_t(p - 1)];
            const float d = place.pupilOffset;
            const std::string what = "patient " + std::to_string(p) + " game " + std::to_string(gameDone);
            // The offset is mirrored between the eyes. An offset of 4 would put pupil A 4 to the
            // right of its eye point and pupil B 4 to the left, both 10 lower.
            EXPECT_EQ(s->pupilA()->position(), place.eyeA + lantern::Vec2(d, -10)) << what;
            EXPECT_EQ(s->pupilB()->position(), place.eyeB + lantern::Vec2(-d, -10)) << what;
            // Lids sit 5 below the eye point for patients 1 to 3 and right on it for 4 to 6.
            const float drop = p <= 3 ? 5 : 0;
            ASSERT_NE(s->lidA(), nullptr);
            // Two lid images per patient, A before B: patient 1 uses entries 0 and 1, patient 6
            // entries 10 and 11.
            EXPECT_EQ(s->lidA()->imageName(), CustomVar::MataMalas[size_t(2 * p - 2)]) << what;
            EXPECT_EQ(s->lidB()->imageName(), CustomVar::MataMalas[size_t(2 * p - 1)]) << what;
            EXPECT_EQ(s->lidA()->position(), place.eyeA - lantern::Vec2(0, drop)) << what;
            EXPECT_EQ(s->lidB()->position(), place.eyeB - lantern::Vec2(0, drop)) << what;
            EXPECT_FLOAT_EQ(s->lidA()->scale(), Exam::kLidScale);
            EXPECT_EQ(s->lidA()->parent(), s->body()) << "drawn above the pupils";
            // Lids and pupils share one parent, so the order of children is what puts the lid over
            // the pupil.
            EXPECT_GT(childIndex(s->body(), s->lidA()), childIndex(s->body(), s->pupilB()));
            EXPECT_EQ(s->lidA()->isVisible(), gameDone == 0) << what;
            EXPECT_EQ(s->lidB()->isVisible(), gameDone == 0) << what;
            EXPECT_EQ(s->glassesTick()->isVisible(), gameDone == 1) << what;
            EXPECT_EQ(s->glasses()->color(), gameDone ? TreatmentFrame::kUnusable : TreatmentFrame::kUsable);
            // Patient 2 takes the mouth from a set of its own; the other patients share one.
            EXPECT_EQ(s->mouth()->imageName(), (p == 2 ? CustomVar::MulutCemanis : CustomVar::Mulut)[0]);
        }
    }
}

TEST_F(LazyEyeExamination, TheTorchNarrowsThePupilsUnderTheLidsAndTicksTheStep) {
    Exam* s = open(3);
    const lantern::Vec2 onBoth = treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB());
    // Lights eye A alone for too short a time to finish it, which sets up the check that one
    // normal pupil is not enough.
    holdTorchAt(s, treatmenttest::fingerOnEye(s->eyeA()), 0.5f);
    EXPECT_TRUE(s->torch().lightOnA());
    EXPECT_FALSE(s->torch().lightOnB());
    EXPECT_LT(CustomVar::scalePupilKiri, 1.15f);
    // The finger is still down, so this carries the torch across to eye B without ending the hold.
    w_.stage().touchMove(treatmenttest::fingerOnEye(s->eyeB()));
    w_.seconds(1.8f);
    EXPECT_FALSE(s->torch().pupilsNormal()) << "eye A still short of normal";
    // With both eyes lit, A can make up the time it still lacks.
    w_.stage().touchMove(onBoth);
    w_.seconds(1.5f);
    EXPECT_TRUE(s->torch().pupilsNormal());
    EXPECT_FLOAT_EQ(s->pupilA()->scale(), 1);
    EXPECT_FLOAT_EQ(s->pupilB()->scale(), 1);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), 2);
    EXPECT_TRUE(s->lidA()->isVisible()) << "the lids stay on";
    EXPECT_EQ(s->torchIcon()->localZOrder(), TorchAndGlasses::kHeldTorchZ);
    EXPECT_EQ(s->torchTick()->localZOrder(), TorchAndGlasses::kHeldTickZ);
    // From here the outcome of the step is checked: tick, mark, grey tint and the torch back at
    // its home spot.
    lift(onBoth);
    EXPECT_TRUE(s->torchTick()->isVisible());
    EXPECT_EQ(CustomVar::ItemDone[0], 1);
    EXPECT_EQ(s->torchIcon()->color(), TreatmentFrame::kUnusable);
    EXPECT_EQ(s->torchIcon()->position(), GlobalVar::design(Exam::kTorchHome.x, Exam::kTorchHome.y));
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 0) << "the game is still to play";
    // With one step still open the scene must stay playable; it locks once both are done.
    EXPECT_FALSE(s->isFrozen());
    holdTorchAt(s, onBoth, 0.1f);
    EXPECT_FALSE(s->torch().isHeld()) << "done: not picked up again";
}

TEST_F(LazyEyeExamination, TheGlassesOpenTheGameUnlessThePressIsDraggedOff) {
    Exam* s = open();
    const lantern::Vec2 on = centreOf(s->glasses());
    w_.stage().touchDown(on);
    w_.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(s->glasses()->scale(), TorchAndGlasses::kPressedScale);
    w_.stage().touchMove({on.x, on.y + 300});
    w_.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(s->glasses()->scale(), 1);
    // Lifting away from the button must not count as a press. The 0.5 s that follows is as long as
    // the real tap below is given to reach the game, so a wrong start would show.
    lift({on.x, on.y + 300});
    w_.seconds(0.5f);
    EXPECT_EQ(w_.sceneName(), "ScenemataMalas1HalamanUtama");
    w_.tap(on);
    EXPECT_EQ(s->destination(), Exam::kGameCode);
    EXPECT_EQ(w_.timesPlayed("sfx/button"), 1);
    EXPECT_EQ(w_.timesPlayed("sfx/touch"), 0);
    EXPECT_TRUE(w_.until("SceneMataMalasKetelitian", 0.5f));
}

// Pupil check after the game: completes at once, with the cheer. Game after the pupil check:
// completes when the scene is built on the return, without it.
TEST_F(LazyEyeExamination, BothOrdersReachTheResultPanel) {
    struct Case {
        const char* name;
        std::array<int, 5> done;
        bool torchLast;
        int cheers;
    };
    const Case cases[] = {{"game first, then the torch", {0, 1, 0, 0, 0}, true, 1},
                          {"torch first, then back from the game", {1, 1, 0, 0, 0}, false, 0}};
    for (const Case& c : cases) {
        // The world keeps its counts from one case to the next, so each case is judged by the
        // difference.
        const int cheersBefore = w_.timesPlayed("sfx/done_effect2");
        Exam* s = open(5, c.done);
        if (c.torchLast) {
            EXPECT_FALSE(s->isFrozen()) << c.name;
            const lantern::Vec2 onBoth = treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB());
            // 1.7 s with both eyes lit brings both pupils to normal, and the lift then completes
            // the second step.
            holdTorchAt(s, onBoth, 1.7f);
            lift(onBoth);
        }
        // In the second case nothing has been touched: building the scene with both marks set is
        // enough to lock it and start the way to the result.
        EXPECT_TRUE(s->isFrozen()) << c.name;
        EXPECT_EQ(w_.timesPlayed("sfx/done_effect2") - cheersBefore, c.cheers) << c.name;
        EXPECT_EQ(s->resultPanel(), nullptr) << c.name;
        w_.seconds(0.6f);  // the 0.5 s wait, then cleanScreen: tools 250 down
        w_.seconds(0.6f);
        EXPECT_EQ(s->glasses()->position(),
                  GlobalVar::design(Exam::kGlassesHome.x, Exam::kGlassesHome.y) - lantern::Vec2(0, 250))
            << c.name;
        EXPECT_LT(s->homeButton()->worldBoundingBox().maxX(), 0) << c.name << ": Home slid off";
        // The panel is due within 0.6 + 0.6 + 0.2 = 1.4 s of the last step, after the tools and
        // Home have left.
        w_.seconds(0.2f);
        ASSERT_NE(s->resultPanel(), nullptr) << c.name;
        EXPECT_FALSE(s->isFrozen()) << c.name;
        // The list of patients counts from 0, so patient 5 is entry 4 and is saved under "done4"
        // as well.
        EXPECT_EQ(CustomVar::patientDone[4], 1) << c.name;
        EXPECT_EQ(ZuvoUserData::LoadIntData("done4", 0), 1) << c.name;
    }
}

TEST_F(LazyEyeExamination, HomeBackAndResultHomeLeaveWithCodeSeven) {
    enum class Way { Corner, Back, ResultHome };
    for (Way way : {Way::Corner, Way::Back, Way::ResultHome}) {
        // The result's Home button exists only after both steps, so that way starts with both
        // marks set; the other two start with none.
        Exam* s = open(2, way == Way::ResultHome ? std::array<int, 5>{1, 1, 0, 0, 0} : std::array<int, 5>{});
        if (way == Way::ResultHome) {
            // Long enough for the tools to leave, the panel to come up and its Home button to take
            // a tap.
            w_.seconds(4.5f);
            w_.tap(centreOf(s->resultHomeButton()));
        } else if (way == Way::Back) {
            w_.back();
        } else {
            EXPECT_FLOAT_EQ(s->homeButton()->scale(), 1) << "not grown in here";
            w_.tap(centreOf(s->homeButton()));
        }
        // Read before the scene changes, because s belongs to the examination that is about to be
        // replaced.
        EXPECT_EQ(s->destination(), 7);
        EXPECT_EQ(w_.timesPlayed("sfx/touch"), 1);
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
        // Empties the sound record so that the next way again expects exactly one touch sound.
        w_.sound().clearPlayedEffects();
    }
}

}  // namespace

namespace {

// Both lazy-eye screens, in the states a visit passes through, on both device classes.
TEST(LazyEyeScreens, EveryStateBuildsHeadlessWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    // Each row gives the expected scene name, the done marks to build it with and the function
    // that makes it. The rows follow a visit: nothing done, the game after the torch, then the
    // examination with the game done and with both done.
    const treatmenttest::ScreenState states[] = {
        {"ScenemataMalas1HalamanUtama", {0, 0, 0, 0, 0}, &ScenemataMalas1HalamanUtama::scene},
        {"SceneMataMalasKetelitian", {1, 0, 0, 0, 0}, &SceneMataMalasKetelitian::scene},
        {"ScenemataMalas1HalamanUtama", {0, 1, 0, 0, 0}, &ScenemataMalas1HalamanUtama::scene},
        {"ScenemataMalas1HalamanUtama", {1, 1, 0, 0, 0}, &ScenemataMalas1HalamanUtama::scene}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
