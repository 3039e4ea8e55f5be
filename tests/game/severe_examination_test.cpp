// The severe short-sight examination played headless: the five steps in any order to the result
// (the pupil check last or not, 4:3 and 16:9), a done tool deaf while the frame tool always
// answers, a tool slid off and lifted outside, no other touch while the torch is held, the worn
// frame sliding in, and both ways to the result with their timing.
#include <gtest/gtest.h>

#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "scenes/treatments/shortsight/FaceFrame.h"
#include "severe_test_support.h"

namespace {

using severetest::centreOf;
using severetest::Hub;

class SevereExamination : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
    }
    // By default no step is done and no frame is worn, which is -1. Each call starts a new
    // examination in the same world, so a pointer from an earlier call must not be used again.
    Hub* open(std::array<int, 5> done = {}, int frame = -1) { return severetest::open(w_, done, frame); }
    // What the scene became once it changed.
    static std::string opened(clinictest::ClinicWorld& w) {
        // One second is longer than the change of scene, so the name read is that of the new one.
        w.seconds(1);
        return w.sceneName();
    }

    clinictest::ClinicWorld w_;
};

// Looked up by Step, so the order here must match that of Hub::Step. The torch has an empty entry
// because it is used on the examination itself.
const char* const kOpens[] = {"", "SceneRabunBerat3TestOtotMata", "SceneRabunBerat4TesKetajamanMata",
                              "SceneRabunRingan7Lensa", "SceneRabunRingan8PilihFrame"};

// One step as a child plays it from the examination, and the examination it comes back to. The
// torch is used here; a tapped tool opens its screen (checked), which is done as it would end: the
// frame chosen in the real frame choice, the other marks set as their screens set them.
Hub* playStep(clinictest::ClinicWorld& w, Hub* hub, Hub::Step s, int frame) {
    // The torch never leaves the scene, so the same examination goes on. The other steps come back
    // to a new one, and the caller must go on with the pointer returned.
    if (s == Hub::kTorch) {
        severetest::pupilCheck(w, hub);
        return hub;
    }
    w.tap(centreOf(hub->tool(s)));
    // Destinations count from 1 because 0 means that none has been chosen.
    EXPECT_EQ(hub->destination(), int(s) + 1);
    w.seconds(1);
    EXPECT_EQ(w.sceneName(), kOpens[s]);
    if (s == Hub::kFrame) {
        // The frame choice finds its own way back, so here the real path is played to its end.
        severetest::chooseFrame(w, frame);
        EXPECT_TRUE(w.until("SceneRabunBerat1HalamanUtama", 1.5f));
    } else {
        // The mark has to be set before the examination is built again on the next line, as it
        // shows what is done from its start.
        steps::markDone(severetest::markOf(s));
        w.run(Hub::scene());
    }
    Hub* back = treatmenttest::mainLayerAs<Hub>(w);
    // A new examination needs about a second for its opening before it takes touches. A complete
    // one goes straight to the result, so no wait is added. If another scene is showing, `back` is
    // null and the caller's assert catches it.
    if (back && !back->complete()) w.seconds(1.1f);
    return back;
}

// Counts the spoken opening lines among the effects played since the world was made, known by a
// part of their path.
int openingLines(const gametest::World& w) {
    int n = 0;
    for (const auto& e : w.effects())
        n += e.find("/mengobati_") != std::string::npos || e.find("/help") != std::string::npos;
    return n;
}

TEST(SevereExaminationVisit, AnyOrderOfTheFiveStepsLeadsToTheResult) {
    REQUIRE_ASSET_TREE();
    struct Case {
        std::array<Hub::Step, 5> order;
        lantern::Size screen;
    };
    // The orders end in four different steps, the torch among them. That matters because the torch
    // reaches the result without leaving the scene, while the others reach it on coming back.
    const Case cases[] = {
        {{Hub::kFrame, Hub::kEyeMuscle, Hub::kTorch, Hub::kLens, Hub::kAcuity}, {1024, 768}},
        {{Hub::kTorch, Hub::kAcuity, Hub::kLens, Hub::kEyeMuscle, Hub::kFrame}, {1024, 768}},
        {{Hub::kLens, Hub::kAcuity, Hub::kFrame, Hub::kEyeMuscle, Hub::kTorch}, {1024, 768}},
        {{Hub::kAcuity, Hub::kFrame, Hub::kTorch, Hub::kEyeMuscle, Hub::kLens}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure: the last step times ten, plus 1 on the wide screen.
        SCOPED_TRACE(int(c.order[4]) * 10 + int(c.screen.width > 1024));
        clinictest::ClinicWorld w(c.screen);
        treatmenttest::loadGamePacks();
        // Read before the visit, so that the three points gained can be checked whatever the store
        // began with.
        const int xp = ZuvoDB::getUserXP();
        Hub* hub = severetest::open(w, {}, -1, 4, true);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(CustomVar::rabunState, 2);
        for (Hub::Step s : c.order) {
            ASSERT_FALSE(hub->resultPanel()) << "not before the last step";
            hub = playStep(w, hub, s, 2);
            ASSERT_NE(hub, nullptr) << "back on the examination after step " << int(s);
        }
        w.seconds(1.5f);
        ASSERT_TRUE(hub->resultPanel() && hub->resultPanel()->isVisible());
        EXPECT_FALSE(hub->result().glow()) << "no glow here";
        EXPECT_EQ(hub->faceFrame()->imageName(), faceframe::imageOf(2)) << "worn at the result";
        EXPECT_EQ(hub->faceFrame()->position(), GlobalVar::design(505, 350));
        EXPECT_EQ(openingLines(w), 1) << "the line once, on the first creation";
        w.seconds(3);
        // Patient 4 has entry 3, as the entries count from 0. The finished mark must be in memory
        // and, under done3, in the store.
        EXPECT_EQ(CustomVar::patientDone[3], 1);
        EXPECT_EQ(ZuvoUserData::LoadIntData("done3", 0), 1);
        EXPECT_EQ(ZuvoDB::getUserXP(), xp + 3);
        w.tap(centreOf(hub->resultHomeButton()));
        EXPECT_TRUE(w.until("SceneDaftarPasien", 1));
    }
}

TEST_F(SevereExamination, ADoneToolIsDeafAndTheFrameToolAlwaysAnswers) {
    for (Hub::Step done : {Hub::kTorch, Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens}) {
        SCOPED_TRACE(int(done));
        std::array<int, 5> marks{};
        // The place of a step's mark is asked of markOf, not taken from the step's own number.
        marks[size_t(severetest::markOf(done).entry)] = 1;
        Hub* hub = open(marks);
        EXPECT_TRUE(hub->tick(done)->isVisible());
        EXPECT_EQ(hub->tick(done)->position(), hub->tool(done)->position()) << "the tick stands on its tool";
        EXPECT_EQ(hub->tool(done)->color(), TreatmentFrame::kUnusable);
        // An unchanged count after the tap proves that a done tool stays silent, which a check for
        // one named sound could not.
        const size_t sounds = w_.effects().size();
        w_.tap(centreOf(hub->tool(done)));
        w_.seconds(1);
        EXPECT_EQ(w_.effects().size(), sounds);
        EXPECT_FALSE(hub->torch().isHeld());
        EXPECT_EQ(w_.sceneName(), "SceneRabunBerat1HalamanUtama");
        EXPECT_FLOAT_EQ(hub->tool(done)->scale(), 1);
        for (Hub::Step other : {Hub::kTorch, Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens, Hub::kFrame}) {
            if (other == done) continue;
            EXPECT_EQ(hub->tool(other)->color(), TreatmentFrame::kUsable) << "none locked by another";
        }
    }
    // One mark is still 0, so the visit is not complete and the tools stay in use although a frame
    // is worn. With all steps done the result would come instead.
    Hub* hub = open({1, 1, 1, 0, 1}, 7);
    EXPECT_FALSE(hub->tick(Hub::kFrame)->isVisible()) << "the frame's tick is never shown";
    EXPECT_EQ(hub->tool(Hub::kFrame)->color(), TreatmentFrame::kUsable);
    w_.tap(centreOf(hub->tool(Hub::kFrame)));
    EXPECT_TRUE(w_.played("sfx/button"));
    EXPECT_EQ(opened(w_), "SceneRabunRingan8PilihFrame");
}

TEST_F(SevereExamination, APressedToolSlidOffAndLiftedOutsideDoesNotStart) {
    // The torch is left out because it is held over the eyes and opens no screen.
    for (Hub::Step s : {Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens, Hub::kFrame}) {
        SCOPED_TRACE(int(s));
        // Counted before the examination is opened, so the one extra sound expected below covers
        // opening, press and lift together.
        const size_t sounds = w_.effects().size();
        mildtest::expectAToolSlidOffAndLiftedOutsideDoesNotStart(w_, open(), s);
        EXPECT_EQ(w_.effects().size(), sounds + 1) << "the press's sfx/button";
    }
}

TEST_F(SevereExamination, WhileTheTorchIsHeldNoOtherTouchIsTaken) {
    Hub* hub = open();
    const lantern::Vec2 lens = centreOf(hub->tool(Hub::kLens));
    const lantern::Vec2 onA = treatmenttest::fingerOnEye(hub->eyeA());
    // Half a second of light starts the pupil check without finishing it; the test that completes
    // the check holds the torch for 1.8 s.
    treatmenttest::holdAt(w_, hub->tool(Hub::kTorch), onA, 0.5f);
    ASSERT_TRUE(hub->torch().isHeld());
    EXPECT_EQ(hub->tool(Hub::kTorch)->imageName(), Torch::kToolImage);
    mildtest::press(w_, lens);  // a second finger on the lens tool
    EXPECT_FALSE(hub->pressed(Hub::kLens));
    EXPECT_FALSE(w_.played("sfx/button"));
    // Lifting over the lens tool ends the hold on the torch, and the lens tool must not take that
    // lift as a tap: the destination stays 0.
    mildtest::release(w_, lens);
    EXPECT_FALSE(hub->torch().isHeld());
    EXPECT_EQ(hub->destination(), 0);
    // Put back where it rests, at full size at once, with the pupils as far as they got.
    EXPECT_EQ(hub->tool(Hub::kTorch)->imageName(), Torch::kIconImage);
    EXPECT_EQ(hub->tool(Hub::kTorch)->position(), GlobalVar::design(217, 58));
    EXPECT_FLOAT_EQ(hub->tool(Hub::kTorch)->scale(), 1);
    EXPECT_LT(CustomVar::scalePupilKiri, 1.15f);
    EXPECT_FALSE(hub->tick(Hub::kTorch)->isVisible());
    w_.seconds(1);
    EXPECT_EQ(w_.sceneName(), "SceneRabunBerat1HalamanUtama");
}

TEST_F(SevereExamination, TheWornFrameSlidesInExceptStraightAfterTheFrameChoice) {
    mildtest::expectTheWornFrameSlidesInExceptAfterTheChoice<Hub>(w_);
}

TEST_F(SevereExamination, AnotherFrameChosenReplacesTheWornOne) {
    Hub* hub = open({}, 3);
    w_.tap(centreOf(hub->tool(Hub::kFrame)));
    ASSERT_TRUE(w_.until("SceneRabunRingan8PilihFrame", 1));
    severetest::chooseFrame(w_, 4);
    ASSERT_TRUE(w_.until("SceneRabunBerat1HalamanUtama", 1.5f));
    // Coming back builds a new examination, so the pointer from before the choice has to be
    // replaced.
    hub = treatmenttest::mainLayerAs<Hub>(w_);
    EXPECT_EQ(hub->faceFrame()->imageName(), faceframe::imageOf(4));
    // No running action means that the new frame does not slide in.
    EXPECT_EQ(hub->faceFrame()->runningActionCount(), 0u) << "straight from the choice: in place";
}

TEST_F(SevereExamination, AStepTakesTheFrameAwayButNotTheFrameChoice) {
    for (Hub::Step s : {Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens, Hub::kFrame}) {
        SCOPED_TRACE(int(s));
        Hub* hub = open({}, 3);
        // Both places are read before the tap, since everything below is measured against them.
        const lantern::Vec2 worn = hub->faceFrame()->position();
        const float toolY = hub->tool(s)->position().y;
        w_.tap(centreOf(hub->tool(s)));
        // Late enough for the tools and the frame to have moved far, yet early enough that the
        // examination is still there to be asked.
        w_.seconds(0.7f);
        EXPECT_LT(hub->tool(s)->position().y, toolY - 150) << "the tools leave";
        // The frame stays on the face on the way to the frame choice, and leaves to the left for
        // the other screens.
        if (s == Hub::kFrame) {
            EXPECT_EQ(hub->faceFrame()->position(), worn);
        } else {
            EXPECT_LT(hub->faceFrame()->position().x, worn.x - 700);
        }
        EXPECT_EQ(opened(w_), kOpens[s]);
    }
}

TEST_F(SevereExamination, BackFromTheLastStepTheResultComesWithoutOpeningOrLine) {
    // The mark in entry 4 is 0 but frame 6 is worn, and that makes the visit complete. The end of
    // this test turns it round: entry 4 set and no frame worn is not complete.
    mildtest::visit(5, {1, 1, 1, 1, 0}, 6);
    CustomVar::fromMenu = 0;  // even so, no line
    Hub* hub = treatmenttest::start<Hub>(w_);
    ASSERT_TRUE(hub->complete());
    EXPECT_TRUE(hub->isFrozen());
    EXPECT_EQ(hub->tool(Hub::kLens)->position(), GlobalVar::design(570, 59)) << "the tools do not rise";
    // The reads at 0.45 s and 0.55 s stand on either side of the 0.5 s the tools take to leave,
    // when the result appears.
    w_.seconds(0.45f);
    EXPECT_NE(hub->tool(Hub::kLens)->position().y, GlobalVar::design(570, 59).y) << "they leave at once";
    EXPECT_FALSE(hub->resultPanel());
    w_.seconds(0.1f);
    ASSERT_TRUE(hub->resultPanel());
    EXPECT_FLOAT_EQ(hub->tool(Hub::kLens)->position().y, GlobalVar::design(570, 59).y - 200);
    EXPECT_EQ(openingLines(w_), 0);
    // The result came at about 0.5 s, so touches open at about 1.7 s. The checks fall at 1.65 s
    // and 1.8 s.
    w_.seconds(1.1f);
    EXPECT_TRUE(hub->isFrozen());
    w_.seconds(0.15f);
    EXPECT_FALSE(hub->isFrozen()) << "usable 1.2 s after the result";
    EXPECT_EQ(CustomVar::patientDone[4], 1);

    // Without a frame worn it is not complete, whatever entry 4 says.
    mildtest::visit(5, {1, 1, 1, 1, 1}, -1);
    EXPECT_FALSE(treatmenttest::start<Hub>(w_)->complete());
}

TEST_F(SevereExamination, PupilCheckLastResultOnNextTickButtonsAfterReplay) {
    // Only the torch's mark is missing and a frame is worn, so the pupil check alone completes the
    // visit.
    Hub* hub = open({0, 1, 1, 1, 0}, 8);
    const lantern::Vec2 both = treatmenttest::fingerOnBothEyes(hub->eyeA(), hub->eyeB());
    treatmenttest::holdAt(w_, hub->tool(Hub::kTorch), both, 1.8f);
    ASSERT_TRUE(hub->torch().pupilsNormal());
    EXPECT_FALSE(hub->isFrozen()) << "nothing while the torch is held";
    // The tick and the mark come with the release itself, before another frame has run. The way to
    // the result waits for the next pupil tick.
    w_.stage().touchUp(both);  // the release, then frames until the next pupil tick
    EXPECT_TRUE(hub->tick(Hub::kTorch)->isVisible());
    EXPECT_EQ(CustomVar::ItemDone[0], 1);
    EXPECT_EQ(hub->tool(Hub::kTorch)->color(), TreatmentFrame::kUnusable);
    const float toolY = hub->tool(Hub::kAcuity)->position().y;
    float waited = 0;
    // Goes on frame by frame to measure when the scene freezes. The limit of 0.2 s ends the loop
    // if it never does, and the check below then fails.
    while (!hub->isFrozen() && waited < 0.2f) {
        w_.stage().frame(gametest::kFrame);
        waited += gametest::kFrame;
    }
    EXPECT_LE(waited, Torch::kTickSeconds + 0.01f) << "the next pupil tick";
    w_.seconds(0.45f);
    EXPECT_LT(hub->tool(Hub::kAcuity)->position().y, toolY - 100) << "the tools leave";
    EXPECT_EQ(hub->faceFrame()->position(), GlobalVar::design(505, 350)) << "the frame stays on the face";
    EXPECT_FALSE(hub->resultPanel());
    w_.seconds(0.1f);
    ASSERT_TRUE(hub->resultPanel());
    // Neither the Replay button nor Back may act yet. After 0.5 s more the same tap is accepted,
    // so the first was refused for being early and not for missing the button.
    w_.seconds(2.3f);  // the buttons are there, the Replay button not quite
    w_.tap(centreOf(hub->replayButton()));
    w_.back();
    w_.seconds(0.5f);
    EXPECT_EQ(w_.sceneName(), "SceneRabunBerat1HalamanUtama") << "nothing before the Replay button has arrived";
    w_.tap(centreOf(hub->replayButton()));
    EXPECT_TRUE(w_.until("SceneRiwayatPasien", 1));
}

TEST_F(SevereExamination, HomeAndBackGoToTheRoster) {
    for (bool useBack : {false, true}) {
        open();
        if (useBack) {
            w_.back();
        } else {
            w_.tap({61, 710});
        }
        EXPECT_TRUE(w_.until("SceneDaftarPasien", 1)) << useBack;
    }
}

// The examination as the last step leaves it: everything done, frame 5 worn.
lantern::ScenePtr completeWearingFrame5() {
    // The five marks alone do not bring the result, which also needs a worn frame. It has to be
    // set before the scene is built.
    CustomVar::indexFrame = 5;
    return Hub::scene();
}

// The examination in the states a visit passes through, and at the result, for every patient on
// both device classes.
TEST(SevereScreens, EveryStateBuildsHeadlessWithoutMissingAssets) {
    // The three states are nothing done, some steps done, and the result with a frame worn.
    REQUIRE_ASSET_TREE();
    const treatmenttest::ScreenState states[] = {
        {"SceneRabunBerat1HalamanUtama", {0, 0, 0, 0, 0}, &Hub::scene},
        {"SceneRabunBerat1HalamanUtama", {1, 0, 1, 1, 0}, &Hub::scene},
        {"SceneRabunBerat1HalamanUtama", {1, 1, 1, 1, 1}, &completeWearingFrame5}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
