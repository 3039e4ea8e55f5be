// The squint examination played headless: the torch's pick-up, light and pupil tick, its
// release and tick, the glasses' press, the return from the focus test, the finishing sequence
// to the result panel, and the routes out.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppDelegate.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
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

// Plays the examination through touches and simulated time: a held torch lights the eyes, lit
// pupils narrow tick by tick, and the release turns two normal pupils into a finished step. A
// press on the glasses leads to the focus test, whose mark the tests set directly when they need
// it. Once both steps are marked, the finishing sequence saves the patient as done and shows the
// result panel. Pupil scales, marks and the language live in static variables that outlast a
// scene, so a test must open its visit before it touches anything.
class SquintExamination : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        // The packs can be loaded only once a world has set the asset paths; w_ is a member, so it
        // exists before SetUp runs.
        treatmenttest::loadGamePacks();
    }
    // A visit re-entered (no spoken line), the tools risen.
    Exam* open(int patient = 1, std::array<int, 5> done = {}) { return treatmenttest::reopen<Exam>(w_, patient, done); }
    lantern::Vec2 centreOf(lantern::Node* n) const { return treatmenttest::centreOf(n); }
    float margin() const { return GlobalVar::relativeSize.x; }
    // Leaves the finger down. The caller must lift at the same place to end the hold, since the
    // step is judged on the release.
    void holdTorchAt(Exam* s, lantern::Vec2 at, float seconds) {
        treatmenttest::holdAt(w_, s->torchIcon(), at, seconds);
    }
    void lift(lantern::Vec2 at) { treatmenttest::lift(w_, at); }

    gametest::World w_;
};

// The light lights the eyes whose zones it reaches: one eye, both from between them, none from
// above, beside or below them.
TEST_F(SquintExamination, TheLightSquareNarrowsThePupilsOfTheZonesItCovers) {
    struct Case {
        const char* where;
        // A function instead of a point, because the eyes' positions are known only after the case
        // has opened its scene.
        lantern::Vec2 (*finger)(const Exam*);
        bool a, b;
    };
    const Case cases[] = {
        {"on eye A", [](const Exam* s) { return treatmenttest::fingerOnEye(s->eyeA()); }, true, false},
        {"on eye B", [](const Exam* s) { return treatmenttest::fingerOnEye(s->eyeB()); }, false, true},
        {"between", [](const Exam* s) { return treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB()); }, true, true},
        {"above",
         [](const Exam* s) { return treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB()) + lantern::Vec2(0, 230); },
         false, false},
        {"far left", [](const Exam* s) { return treatmenttest::fingerOnEye(s->eyeA()) - lantern::Vec2(200, 0); }, false,
         false},
        {"below eye A", [](const Exam* s) { return treatmenttest::fingerOnEye(s->eyeA()) - lantern::Vec2(0, 160); },
         false, false},
    };
    for (const Case& c : cases) {
        // Opened again for each case, so both pupils start from 1.15 and a case sees only its own
        // light.
        Exam* s = open();
        const lantern::Vec2 at = c.finger(s);
        holdTorchAt(s, at, 0.5f);
        EXPECT_EQ(s->torch().lightOnA(), c.a) << c.where;
        EXPECT_EQ(s->torch().lightOnB(), c.b) << c.where;
        // The pupil must agree with the light flag: a lit one has dropped below its starting 1.15,
        // an unlit one has not changed.
        EXPECT_EQ(CustomVar::scalePupilKiri < 1.15f, c.a) << c.where;
        EXPECT_EQ(CustomVar::scalePupilKanan < 1.15f, c.b) << c.where;
        lift(at);
    }
}

TEST(SquintExaminationWide, OnAWideScreenTheZonesMoveWithTheMargin) {
    REQUIRE_ASSET_TREE();
    // A plain TEST, not the fixture, so that this wide world is the only one in the test.
    gametest::World wide({1920, 1080});
    treatmenttest::loadGamePacks();  // once the world has set the asset paths
    Exam* s = nullptr;
    treatmenttest::freshVisit(2);
    // Marks the opening line as already spoken, so the scene takes touches after 0.6 s and not
    // after the four-second freeze.
    CustomVar::fromMenu = 1;
    s = treatmenttest::start<Exam>(wide);
    wide.seconds(0.6f);
    // With a margin near zero the shifted finger below would still be on the eye, and the last two
    // checks would prove nothing.
    ASSERT_GT(GlobalVar::relativeSize.x, 100);
    const lantern::Vec2 between = treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB());
    wide.stage().touchDown(s->torchIcon()->worldBoundingBox().center());
    wide.stage().frame(gametest::kFrame);
    wide.stage().touchMove(between);
    wide.seconds(0.3f);
    EXPECT_TRUE(s->torch().lightOnA());
    EXPECT_TRUE(s->torch().lightOnB());
    wide.stage().touchMove(treatmenttest::fingerOnEye(s->eyeA()) - lantern::Vec2(GlobalVar::relativeSize.x, 0));
    wide.stage().frame(gametest::kFrame);
    EXPECT_FALSE(s->torch().lightOnA()) << "eye A's place at 4:3 lights nothing here";
    EXPECT_FALSE(s->torch().lightOnB());
}

TEST_F(SquintExamination, TheTorchOverBothEyesNormalisesThemAndTicksTheStep) {
    Exam* s = open();
    const lantern::Vec2 both = treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB());
    // Too short for a full tick of light, so the checks that follow see the torch as it is picked
    // up: 70 to the left of the finger and 50 above it.
    holdTorchAt(s, both, 0.05f);
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kToolImage);
    EXPECT_FLOAT_EQ(s->torchIcon()->scale(), Torch::kHeldScale);
    EXPECT_EQ(s->torchIcon()->position(), both + lantern::Vec2(-70, 50));
    EXPECT_EQ(s->torchIcon()->localZOrder(), 1);
    EXPECT_EQ(s->torchTick()->localZOrder(), 2);
    EXPECT_EQ(w_.timesPlayed("sfx/drag"), 1);
    w_.seconds(1.7f);  // 16 ticks of light from 1.15
    // The scale falls by 0.01 a tick, so 15 ticks take it from 1.15 to 1. The hold lasts longer
    // than that, which shows that the scale stops at 1.
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1);
    EXPECT_FLOAT_EQ(s->pupilA()->scale(), 1);
    EXPECT_FLOAT_EQ(s->pupilB()->scale(), 1);
    EXPECT_TRUE(s->torch().pupilsNormal());
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), 2) << "one per pupil";
    EXPECT_FALSE(s->torchTick()->isVisible()) << "the tick waits for the release";
    lift(both);
    // Only the release sets the tick and the mark; until then the step counts as unfinished even
    // with both pupils normal.
    EXPECT_TRUE(s->torchTick()->isVisible());
    EXPECT_EQ(CustomVar::ItemDone[0], 1);
    EXPECT_EQ(s->torchIcon()->color(), TreatmentFrame::kUnusable);
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kIconImage);
    EXPECT_EQ(s->torchIcon()->position(), GlobalVar::design(320, 58));
    // The image and the place are restored at once, but the size grows back over time.
    w_.seconds(0.6f);
    EXPECT_FLOAT_EQ(s->torchIcon()->scale(), 1) << "grown back";
    // Done: the torch is not picked up again.
    holdTorchAt(s, both, 0.1f);
    EXPECT_FALSE(s->torch().isHeld());
    EXPECT_EQ(s->torchIcon()->imageName(), Torch::kIconImage);
}

TEST_F(SquintExamination, ReleasedEarlyThePupilsKeepTheirScalesAndContinueLater) {
    Exam* s = open();
    const lantern::Vec2 onA = treatmenttest::fingerOnEye(s->eyeA());
    holdTorchAt(s, onA, 0.5f);  // eye A only, five ticks
    lift(onA);
    // Five ticks of 0.01 take 1.15 to 1.10; the tolerance allows one tick more or less.
    EXPECT_NEAR(CustomVar::scalePupilKiri, 1.10f, 0.011f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1.15f);
    EXPECT_FALSE(s->torchTick()->isVisible());
    const float kept = CustomVar::scalePupilKiri;
    w_.seconds(1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, kept) << "an unlit pupil keeps its scale";
    // About ten ticks remain from 1.10, so 1.2 s is enough. Starting over from 1.15 would take 15
    // ticks, and the pupil would not reach 1.
    holdTorchAt(s, onA, 1.2f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1);
    // Eye B was never lit and is still at 1.15; the step needs both pupils, so this release brings
    // no tick.
    EXPECT_FALSE(s->torch().pupilsNormal());
    lift(onA);
    EXPECT_FALSE(s->torchTick()->isVisible());
}

// The held torch casts its light over the light square: bright on an eye, faint beside it,
// under the torch, and gone when it is put back.
TEST_F(SquintExamination, TheHeldTorchShinesOnTheLightSquare) {
    struct Case {
        lantern::Vec2 fromEyeA;  // the finger, from the one that lights eye A
        bool onEye;
    };
    const Case cases[] = {{{0, 0}, true}, {{190, 0}, true}, {{-140, -180}, false}, {{-290, 270}, false}};
    for (const Case& c : cases) {
        Exam* s = open();
        const lantern::Vec2 finger = treatmenttest::fingerOnEye(s->eyeA()) + c.fromEyeA;
        holdTorchAt(s, finger, 0.2f);
        const lantern::Sprite* light = s->torch().light();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->imageName(), Torch::kLightImage);
        EXPECT_TRUE(light->isVisible());
        // As a child of the torch with a negative z-order, the light moves with it and lies
        // beneath it.
        EXPECT_EQ(light->parent(), s->torchIcon());
        EXPECT_LT(light->localZOrder(), 0);
        EXPECT_EQ(light->opacity(), c.onEye ? Torch::kLightOnEye : Torch::kLightElsewhere) << c.fromEyeA.x;
        const lantern::Vec2 centre = Torch::lightSquare(finger).center();
        EXPECT_NEAR(light->worldBoundingBox().center().x, centre.x, 0.5f);
        EXPECT_NEAR(light->worldBoundingBox().center().y, centre.y, 0.5f);
        // The torch is drawn at its held scale, yet the light must keep its natural width on
        // screen, so its own scale has to cancel its parent's.
        EXPECT_NEAR(light->worldBoundingBox().size.width, light->contentSize().width, 0.5f);
        lift(finger);
        EXPECT_FALSE(light->isVisible());
    }
}

TEST_F(SquintExamination, APressOnTheGlassesDraggedOffDoesNotOpenTheTest) {
    Exam* s = open();
    const lantern::Vec2 on = centreOf(s->glasses());
    w_.stage().touchDown(on);
    w_.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(s->glasses()->scale(), Exam::kPressedScale);
    w_.stage().touchMove({on.x, on.y + 300});
    w_.stage().frame(gametest::kFrame);
    // Sliding off the glasses cancels the press at once, before the finger is lifted.
    EXPECT_FLOAT_EQ(s->glasses()->scale(), 1);
    lift({on.x, on.y + 300});
    w_.seconds(0.5f);
    EXPECT_EQ(w_.sceneName(), "SceneJuling1HalamanUtama");
    w_.tap(on);
    // A count of one covers the whole test: the cancelled press made no sound, and only this tap
    // did.
    EXPECT_EQ(w_.timesPlayed("sfx/button"), 1);
    EXPECT_TRUE(w_.until("SceneJuling3TesFokus", 0.5f));
}

// A tap on the glasses' outer edge, outside their shrunken pressed box, still opens the test, on
// both aspects; a release just beyond the resting box does not.
TEST_F(SquintExamination, AnEdgeTapOnTheGlassesOpensTheTest) {
    struct Case {
        lantern::Size screen;
        float dx, dy;  // from the glasses' centre, in design points
        bool opens;
    };
    const Case cases[] = {
        {{1024, 768}, -58, 0, true}, {{1024, 768}, 58, 0, true}, {{1920, 1080}, -58, 0, true},
        {{1920, 1080}, 58, 0, true}, {{1024, 768}, 0, 38, true}, {{1024, 768}, 0, 120, false},
    };
    for (const Case& c : cases) {
        gametest::World w(c.screen);
        treatmenttest::freshVisit(1);
        CustomVar::fromMenu = 1;
        Exam* s = treatmenttest::start<Exam>(w);
        w.seconds(0.6f);
        const lantern::Vec2 centre = s->glasses()->worldBoundingBox().center();
        const lantern::Vec2 at{centre.x + c.dx, centre.y + c.dy};
        // Checks the case table itself: offsets of 58 across and 38 up must lie within the resting
        // box and 120 up outside it, or the case would test a different spot from the one
        // intended.
        ASSERT_EQ(s->glasses()->worldBoundingBox().contains(at), std::abs(c.dy) < 100);
        w.tap(at);
        EXPECT_EQ(w.until("SceneJuling3TesFokus", 0.5f), c.opens) << c.dx << " " << c.dy;
    }
}

TEST_F(SquintExamination, FocusMarkShowsTheGlassesTickAndStraightensThePupils) {
    for (int p = 1; p <= 6; ++p) {
        for (int done : {0, 1}) {
            Exam* s = open(p, {0, done, 0, 0, 0});
            const PatientPlacement& place = kPatientPlacements[size_t(p - 1)];
            const float d = place.pupilOffset;
            // Before the focus test the pupils are turned outwards, 15 to either side, and sit at
            // different heights. Afterwards they are level, 10 below the eye points, and shifted
            // inwards by the patient's own offset d.
            const lantern::Vec2 wantA = done ? place.eyeA + lantern::Vec2(d, -10) : place.eyeA + lantern::Vec2(-15, -5);
            const lantern::Vec2 wantB =
                done ? place.eyeB + lantern::Vec2(-d, -10) : place.eyeB + lantern::Vec2(15, -15);
            EXPECT_EQ(s->pupilA()->position(), wantA) << "patient " << p << " done " << done;
            EXPECT_EQ(s->pupilB()->position(), wantB) << "patient " << p << " done " << done;
            EXPECT_EQ(s->glassesTick()->isVisible(), done == 1);
            EXPECT_EQ(s->glasses()->color(), done ? TreatmentFrame::kUnusable : TreatmentFrame::kUsable);
            // The first mark is 0 in each of these states, so the glasses' mark must not show the
            // torch's tick.
            EXPECT_FALSE(s->torchTick()->isVisible());
        }
    }
}

TEST_F(SquintExamination, BothStepsDoneOnTheReturnGoStraightToTheResult) {
    Exam* s = open(4, {1, 1, 0, 0, 0});
    // The cheer comes without any touch: two marks found on entry are enough to start the
    // sequence.
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1) << "the cheer";
    w_.seconds(1.5f);
    ASSERT_NE(s->resultPanel(), nullptr);
    // Patients count from 1 but the array and the saved key count from 0, so patient 4 is
    // patientDone[3] and "done3". The load falls back to 0, so a 1 shows that the value was really
    // stored.
    EXPECT_EQ(CustomVar::patientDone[3], 1);
    EXPECT_EQ(ZuvoUserData::LoadIntData("done3", 0), 1);
    // Back on the result panel leads to the roster.
    w_.seconds(2);
    w_.back();
    EXPECT_TRUE(w_.until("SceneDaftarPasien", 1));
}

TEST_F(SquintExamination, FinishingThePupilCheckLastStartsTheSequenceOnRelease) {
    Exam* s = open(1, {0, 1, 0, 0, 0});
    const lantern::Vec2 both = treatmenttest::fingerOnBothEyes(s->eyeA(), s->eyeB());
    holdTorchAt(s, both, 1.7f);
    // Both pupils are normal by now, but the sequence must wait while the torch is still held.
    EXPECT_EQ(s->resultPanel(), nullptr);
    lift(both);
    // Frozen from the moment of release, so no other touch can interrupt the way to the result
    // panel.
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
    const Case cases[] = {
        {0, 1, "sfx/voices_id/help"}, {1, 2, "sfx/voices_en/mengobati_her"}, {1, 3, "sfx/voices_en/mengobati_his"}};
    for (const Case& c : cases) {
        treatmenttest::freshVisit(c.patient);
        GlobalVar::language = c.language;
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
        Exam* s = treatmenttest::start<Exam>(w_);
        // Each case has a voice of its own, so one play is the full count even though the cases
        // share a world.
        EXPECT_EQ(w_.timesPlayed(c.voice), 1) << c.voice;
        EXPECT_LT(s->homeButton()->scale(), 0.2f) << "the Home button grows in";
        w_.seconds(1);
        w_.tap(centreOf(s->glasses()));  // refused while the line plays
        w_.back();
        EXPECT_EQ(w_.timesPlayed("sfx/button"), 0);
        EXPECT_EQ(w_.sceneName(), "SceneJuling1HalamanUtama");
        // Reaches about 3.9 s since the opening; the three frames taken off allow for the tap and
        // the back key. The next 0.2 s crosses the end of the freeze at 4 s.
        w_.seconds(2.9f - 3 * gametest::kFrame);
        EXPECT_TRUE(s->isFrozen());
        w_.seconds(0.2f);
        EXPECT_FALSE(s->isFrozen());
        EXPECT_FLOAT_EQ(s->homeButton()->scale(), 1);
        EXPECT_EQ(CustomVar::fromMenu, 1);
        // Run again without a fresh visit: fromMenu is 1 by now, so the spoken line must not play
        // a second time.
        w_.stage().runScene(Exam::scene());  // re-entered from the focus test
        w_.seconds(0.2f);
        EXPECT_EQ(w_.timesPlayed(c.voice), 1) << "not again";
    }
    // The language is static, so it is put back for the tests that run after this one.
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
        // The destination is set as soon as the touch or key is handled, before the change of
        // scene has finished.
        EXPECT_EQ(s->destination(), 1);
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 1)) << (useBack ? "back" : "home");
    }
}

}  // namespace

namespace {

// Both squint screens, in the states a visit passes through, on both device classes.
TEST(SquintScreens, EveryStateBuildsHeadlessWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    // The states follow a visit: nothing done, the focus test after the torch, the examination
    // with only the glasses done, and both done, where the examination goes on to its result by
    // itself.
    const treatmenttest::ScreenState states[] = {
        {"SceneJuling1HalamanUtama", {0, 0, 0, 0, 0}, &SceneJuling1HalamanUtama::scene},
        {"SceneJuling3TesFokus", {1, 0, 0, 0, 0}, &SceneJuling3TesFokus::scene},
        {"SceneJuling1HalamanUtama", {0, 1, 0, 0, 0}, &SceneJuling1HalamanUtama::scene},
        {"SceneJuling1HalamanUtama", {1, 1, 0, 0, 0}, &SceneJuling1HalamanUtama::scene}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
