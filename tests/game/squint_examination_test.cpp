// The squint examination played headless: the torch's pick-up, light and pupil tick, its
// release and tick, the glasses' press, the return from the focus test, the finishing sequence
// to the result panel, and the routes out.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/assets_report.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"
#include "treatment_test_support.h"

namespace {

using Exam = SceneJuling1HalamanUtama;

class SquintExamination : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
    }
    // A visit re-entered (no spoken line), the tools risen.
    Exam* open(int patient = 1, std::array<int, 5> done = {}) {
        treatmenttest::freshVisit(patient);
        CustomVar::fromMenu = 1;
        CustomVar::ItemDone = done;
        Exam* s = treatmenttest::start<Exam>(w_);
        w_.seconds(0.6f);
        return s;
    }
    lantern::Vec2 centreOf(lantern::Node* n) const { return n->worldBoundingBox().center(); }
    float margin() const { return GlobalVar::relativeSize.x; }
    // Picks the torch up and holds it with the finger at `at` for `seconds`.
    void holdTorchAt(Exam* s, lantern::Vec2 at, float seconds) {
        w_.stage().touchDown(centreOf(s->torchIcon()));
        w_.stage().frame(gametest::kFrame);
        w_.stage().touchMove(at);
        w_.seconds(seconds);
    }
    void lift(lantern::Vec2 at) {
        w_.stage().touchUp(at);
        w_.stage().frame(gametest::kFrame);
    }

    gametest::World w_;
};

// A finger at x lights eye A when its light square reaches zone A, B likewise (4:3, margin 0).
TEST_F(SquintExamination, TheLightSquareNarrowsThePupilsOfTheZonesItCovers) {
    struct Case {
        float x, y;
        bool a, b;
    };
    const Case cases[] = {
        {730, 200, true, true},    // square 550..650: over the gap's edges, both zones
        {630, 200, true, false},   // 450..550
        {830, 200, false, true},   // 650..750
        {630, 500, false, false},  // above the zones
        {300, 200, false, false},  // far left
    };
    for (const Case& c : cases) {
        Exam* s = open();
        holdTorchAt(s, {c.x, c.y}, 0.5f);
        EXPECT_EQ(s->torch().lightOnA(), c.a) << c.x << "," << c.y;
        EXPECT_EQ(s->torch().lightOnB(), c.b) << c.x << "," << c.y;
        EXPECT_EQ(CustomVar::scalePupilKiri < 1.15f, c.a) << c.x << "," << c.y;
        EXPECT_EQ(CustomVar::scalePupilKanan < 1.15f, c.b) << c.x << "," << c.y;
        lift({c.x, c.y});
    }
}

TEST(SquintExaminationWide, OnAWideScreenTheZonesMoveWithTheMargin) {
    REQUIRE_ASSET_TREE();
    treatmenttest::loadGamePacks();
    gametest::World wide({1920, 1080});
    Exam* s = nullptr;
    treatmenttest::freshVisit(2);
    CustomVar::fromMenu = 1;
    s = treatmenttest::start<Exam>(wide);
    wide.seconds(0.6f);
    ASSERT_GT(GlobalVar::relativeSize.x, 100);
    wide.stage().touchDown(s->torchIcon()->worldBoundingBox().center());
    wide.stage().frame(gametest::kFrame);
    wide.stage().touchMove({730 + GlobalVar::relativeSize.x, 200});
    wide.seconds(0.3f);
    EXPECT_TRUE(s->torch().lightOnA());
    EXPECT_TRUE(s->torch().lightOnB());
    wide.stage().touchMove({630, 200});
    wide.stage().frame(gametest::kFrame);
    EXPECT_FALSE(s->torch().lightOnA()) << "eye A's place at 4:3 lights nothing here";
    EXPECT_FALSE(s->torch().lightOnB());
}

TEST_F(SquintExamination, TheTorchOverBothEyesNormalisesThemAndTicksTheStep) {
    Exam* s = open();
    holdTorchAt(s, {730, 200}, 0.05f);
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kToolImage);
    EXPECT_FLOAT_EQ(s->torchIcon()->scale(), Torch::kHeldScale);
    EXPECT_EQ(s->torchIcon()->position(), lantern::Vec2(660, 250));
    EXPECT_EQ(s->torchIcon()->localZOrder(), 1);
    EXPECT_EQ(s->torchTick()->localZOrder(), 2);
    EXPECT_EQ(w_.timesPlayed("sfx/drag"), 1);
    w_.seconds(1.7f);  // 16 ticks of light from 1.15
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1);
    EXPECT_FLOAT_EQ(s->pupilA()->scale(), 1);
    EXPECT_FLOAT_EQ(s->pupilB()->scale(), 1);
    EXPECT_TRUE(s->torch().pupilsNormal());
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), 2) << "one per pupil";
    EXPECT_FALSE(s->torchTick()->isVisible()) << "the tick waits for the release";
    lift({730, 200});
    EXPECT_TRUE(s->torchTick()->isVisible());
    EXPECT_EQ(CustomVar::ItemDone[0], 1);
    EXPECT_EQ(s->torchIcon()->color(), TreatmentFrame::kUnusable);
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kIconImage);
    EXPECT_EQ(s->torchIcon()->position(), GlobalVar::design(320, 58));
    w_.seconds(0.6f);
    EXPECT_FLOAT_EQ(s->torchIcon()->scale(), 1) << "grown back";
    // Done: the torch is not picked up again.
    holdTorchAt(s, {730, 200}, 0.1f);
    EXPECT_FALSE(s->torch().isHeld());
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kIconImage);
}

TEST_F(SquintExamination, ReleasedEarlyThePupilsKeepTheirScalesAndContinueLater) {
    Exam* s = open();
    holdTorchAt(s, {630, 200}, 0.5f);  // eye A only, five ticks
    lift({630, 200});
    EXPECT_NEAR(CustomVar::scalePupilKiri, 1.10f, 0.011f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1.15f);
    EXPECT_FALSE(s->torchTick()->isVisible());
    const float kept = CustomVar::scalePupilKiri;
    w_.seconds(1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, kept) << "an unlit pupil keeps its scale";
    holdTorchAt(s, {630, 200}, 1.2f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1);
    EXPECT_FALSE(s->torch().pupilsNormal());
    lift({630, 200});
    EXPECT_FALSE(s->torchTick()->isVisible());
}

TEST_F(SquintExamination, APressOnTheGlassesDraggedOffDoesNotOpenTheTest) {
    Exam* s = open();
    const lantern::Vec2 on = centreOf(s->glasses());
    w_.stage().touchDown(on);
    w_.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(s->glasses()->scale(), Exam::kPressedScale);
    w_.stage().touchMove({on.x, on.y + 300});
    w_.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(s->glasses()->scale(), 1);
    lift({on.x, on.y + 300});
    w_.seconds(0.5f);
    EXPECT_EQ(w_.sceneName(), "SceneJuling1HalamanUtama");
    w_.tap(on);
    EXPECT_EQ(w_.timesPlayed("sfx/button"), 1);
    EXPECT_TRUE(w_.until("SceneJuling3TesFokus", 0.5f));
}

TEST_F(SquintExamination, FocusMarkShowsTheGlassesTickAndStraightensThePupils) {
    for (int p = 1; p <= 6; ++p) {
        for (int done : {0, 1}) {
            Exam* s = open(p, {0, done, 0, 0, 0});
            const PatientPlacement& place = kPatientPlacements[size_t(p - 1)];
            const float d = place.pupilOffset;
            const lantern::Vec2 wantA = done ? place.eyeA + lantern::Vec2(d, -10) : place.eyeA + lantern::Vec2(-15, -5);
            const lantern::Vec2 wantB = done ? place.eyeB + lantern::Vec2(-d, -10) : place.eyeB + lantern::Vec2(15, -15);
            EXPECT_EQ(s->pupilA()->position(), wantA) << "patient " << p << " done " << done;
            EXPECT_EQ(s->pupilB()->position(), wantB) << "patient " << p << " done " << done;
            EXPECT_EQ(s->glassesTick()->isVisible(), done == 1);
            EXPECT_EQ(s->glasses()->color(), done ? TreatmentFrame::kUnusable : TreatmentFrame::kUsable);
            EXPECT_FALSE(s->torchTick()->isVisible());
        }
    }
}

TEST_F(SquintExamination, BothStepsDoneOnTheReturnGoStraightToTheResult) {
    Exam* s = open(4, {1, 1, 0, 0, 0});
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1) << "the cheer";
    w_.seconds(1.5f);
    ASSERT_NE(s->resultPanel(), nullptr);
    EXPECT_EQ(CustomVar::patientDone[3], 1);
    EXPECT_EQ(ZuvoUserData::LoadIntData("done3", 0), 1);
    // Back on the result panel leads to the roster.
    w_.seconds(2);
    w_.back();
    EXPECT_TRUE(w_.until("SceneDaftarPasien", 1));
}

TEST_F(SquintExamination, FinishingThePupilCheckLastStartsTheSequenceOnRelease) {
    Exam* s = open(1, {0, 1, 0, 0, 0});
    holdTorchAt(s, {730, 200}, 1.7f);
    EXPECT_EQ(s->resultPanel(), nullptr);
    lift({730, 200});
    EXPECT_TRUE(s->isFrozen());
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1);
    w_.seconds(1.2f);
    ASSERT_NE(s->resultPanel(), nullptr);
    EXPECT_EQ(CustomVar::patientDone[0], 1);
}

TEST_F(SquintExamination, TheOpeningSpeaksOncePerVisitAndFreezesForFourSeconds) {
    struct Case {
        int language, patient;
        const char* voice;
    };
    const Case cases[] = {{0, 1, "sfx/voices_id/help"},
                          {1, 2, "sfx/voices_en/mengobati_her"},
                          {1, 3, "sfx/voices_en/mengobati_his"}};
    for (const Case& c : cases) {
        treatmenttest::freshVisit(c.patient);
        GlobalVar::language = c.language;
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
        Exam* s = treatmenttest::start<Exam>(w_);
        EXPECT_EQ(w_.timesPlayed(c.voice), 1) << c.voice;
        EXPECT_LT(s->homeButton()->scale(), 0.2f) << "the Home button grows in";
        w_.seconds(1);
        w_.tap(centreOf(s->glasses()));  // refused while the line plays
        w_.back();
        EXPECT_EQ(w_.timesPlayed("sfx/button"), 0);
        EXPECT_EQ(w_.sceneName(), "SceneJuling1HalamanUtama");
        w_.seconds(2.9f - 3 * gametest::kFrame);
        EXPECT_TRUE(s->isFrozen());
        w_.seconds(0.2f);
        EXPECT_FALSE(s->isFrozen());
        EXPECT_FLOAT_EQ(s->homeButton()->scale(), 1);
        EXPECT_EQ(CustomVar::fromMenu, 1);
        w_.stage().runScene(Exam::scene());  // re-entered from the focus test
        w_.seconds(0.2f);
        EXPECT_EQ(w_.timesPlayed(c.voice), 1) << "not again";
    }
    GlobalVar::language = 0;
}

TEST_F(SquintExamination, HomeAndBackLeaveForTheRoster) {
    for (bool useBack : {false, true}) {
        Exam* s = open();
        if (useBack) {
            w_.back();
        } else {
            w_.tap(centreOf(s->homeButton()));
        }
        EXPECT_EQ(s->destination(), 1);
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 1)) << (useBack ? "back" : "home");
    }
}

}  // namespace

namespace {

// Both squint screens, in the states a visit passes through, on both device classes.
TEST(SquintScreens, EveryStateBuildsHeadlessWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    struct State {
        const char* name;
        std::array<int, 5> done;
        lantern::ScenePtr (*make)();
    };
    const State states[] = {{"SceneJuling1HalamanUtama", {0, 0, 0, 0, 0}, &SceneJuling1HalamanUtama::scene},
                            {"SceneJuling3TesFokus", {1, 0, 0, 0, 0}, &SceneJuling3TesFokus::scene},
                            {"SceneJuling1HalamanUtama", {0, 1, 0, 0, 0}, &SceneJuling1HalamanUtama::scene},
                            {"SceneJuling1HalamanUtama", {1, 1, 0, 0, 0}, &SceneJuling1HalamanUtama::scene}};
    for (int capability : {0, 1}) {
        gametest::World w;
        w.host().capability = capability;
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        ASSERT_TRUE(w.until("SceneBahasa", 10));  // the splash has loaded the numbered packs
        lantern::clearMissingAssets();
        for (int p = 1; p <= 6; ++p) {
            for (const State& s : states) {
                treatmenttest::freshVisit(p);
                CustomVar::ItemDone = s.done;
                w.stage().replaceScene(s.make());
                ASSERT_TRUE(w.until(s.name, 1));
                w.seconds(6);  // through the opening, the hint or the result panel
            }
        }
        for (const auto& m : lantern::missingAssets()) ADD_FAILURE() << m.kind << " " << m.name << " (low " << capability << ")";
        w.stage().setContentScaleFactor(1);
    }
}

}  // namespace
