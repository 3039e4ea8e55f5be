// The mild short-sight examination played headless: every tool opens its step, a done tool is deaf, a tool slid off and
// lifted outside does not start, the last tool lifted inside before the closing decides, the
// worn frame slides in, and a visit created with every step done goes straight to the result.
#include <gtest/gtest.h>

#include <set>

#include "clinic_fixture.h"
#include "core/CustomVar.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "lantern/transition.h"
#include "mild_test_support.h"
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"

namespace {

using Hub = SceneRabunRingan1HalamanUtama;
using mildtest::centreOf;

class MildExamination : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
    }
    // The defaults give a fresh visit: no step done, and -1 for no frame worn. The visit is
    // written before the scene starts because the scene takes its state from it when created.
    Hub* open(std::array<int, 5> done = {}, int frame = -1, int patient = 2) {
        mildtest::visit(patient, done, frame);
        Hub* hub = treatmenttest::start<Hub>(w_);
        w_.seconds(1.1f);  // the tools risen
        return hub;
    }
    // What a step's tool opens, once the scene has changed.
    std::string opened() {
        // One second covers the closing of the examination and the change of scene, so the name
        // belongs to what was opened.
        w_.seconds(1);
        return w_.sceneName();
    }

    clinictest::ClinicWorld w_;
};

TEST_F(MildExamination, EveryToolOpensItsStep) {
    struct Case {
        Hub::Step step;
        // A set, because two of the steps have an A and a B scene and either one is a correct
        // result.
        std::set<std::string> opens;
    };
    const Case cases[] = {
        {Hub::kChart, {"SceneRabunRingan2KartuSnelen"}},
        {Hub::kVision, {"SceneRabunRingan3PeriksaVisualA", "SceneRabunRingan3PeriksaVisualB"}},
        {Hub::kColour, {"SceneRabunRingan5TesWarnaA", "SceneRabunRingan5TesWarnaB"}},
        {Hub::kLens, {"SceneRabunRingan7Lensa"}},
        {Hub::kFrame, {"SceneRabunRingan8PilihFrame"}},
    };
    for (const Case& c : cases) {
        Hub* hub = open();
        EXPECT_EQ(CustomVar::rabunState, 1);
        w_.tap(centreOf(hub->tool(c.step)));
        EXPECT_TRUE(w_.played("sfx/button"));
        // The destination is the step plus one. It is set by the tap itself, before the tools have
        // gone.
        EXPECT_EQ(hub->destination(), int(c.step) + 1);
        const std::string what = opened();
        EXPECT_TRUE(c.opens.count(what)) << int(c.step) << " opened " << what;
    }
}

TEST_F(MildExamination, ADoneToolIsDeafAndTheFrameToolAlwaysReacts) {
    for (Hub::Step done : {Hub::kChart, Hub::kVision, Hub::kColour, Hub::kLens}) {
        std::array<int, 5> marks{};
        marks[size_t(done)] = 1;
        Hub* hub = open(marks);
        EXPECT_TRUE(hub->tick(done)->isVisible()) << int(done);
        EXPECT_EQ(hub->tool(done)->color(), TreatmentFrame::kUnusable) << int(done);
        // Counted before the tap, so that an unchanged number proves the silence of the done tool
        // whatever has sounded earlier.
        const size_t sounds = w_.effects().size();
        w_.tap(centreOf(hub->tool(done)));
        w_.seconds(1);
        EXPECT_EQ(w_.effects().size(), sounds) << int(done);
        EXPECT_EQ(w_.sceneName(), "SceneRabunRingan1HalamanUtama") << int(done);
        EXPECT_FLOAT_EQ(hub->tool(done)->scale(), 1);
    }
    // The lens is left undone on purpose: with it done as well and frame 7 worn, the visit would
    // be complete and go to the result instead of offering its tools.
    Hub* hub = open({1, 1, 1, 0, 0}, 7);
    EXPECT_FALSE(hub->tick(Hub::kFrame)->isVisible()) << "the frame's tick is never shown";
    w_.tap(centreOf(hub->tool(Hub::kFrame)));
    EXPECT_EQ(opened(), "SceneRabunRingan8PilihFrame");
}

TEST_F(MildExamination, AToolSlidOffAndLiftedOutsideDoesNotStart) {
    mildtest::expectAToolSlidOffAndLiftedOutsideDoesNotStart(w_, open(), Hub::kChart);
}

TEST_F(MildExamination, TheLastToolLiftedInsideBeforeTheClosingDecides) {
    Hub* hub = open();
    // Taken while the tools are at rest; 0.05 s after the first tap the lens has hardly moved, so
    // the point still hits it.
    const lantern::Vec2 lens = centreOf(hub->tool(Hub::kLens));
    w_.tap(centreOf(hub->tool(Hub::kChart)));
    w_.seconds(0.05f);
    w_.tap(lens);  // the lens is still near home as the tools begin to drop
    // The second tap overwrites the destination of the first, as the choice is not final until the
    // closing.
    EXPECT_EQ(hub->destination(), int(Hub::kLens) + 1);
    EXPECT_EQ(opened(), "SceneRabunRingan7Lensa");
}

TEST_F(MildExamination, TheWornFrameSlidesInExceptStraightAfterTheFrameChoice) {
    mildtest::expectTheWornFrameSlidesInExceptAfterTheChoice<Hub>(w_);
}

TEST_F(MildExamination, LeavingForATestTakesTheFrameAwayButNotForTheFrameChoice) {
    for (Hub::Step s : {Hub::kChart, Hub::kFrame}) {
        Hub* hub = open({}, 3);
        const lantern::Vec2 worn = hub->faceFrame()->position();
        w_.tap(centreOf(hub->tool(s)));
        w_.seconds(0.7f);
        if (s == Hub::kFrame) {
            EXPECT_EQ(hub->faceFrame()->position(), worn);
        } else {
            // Tests are done without the frame, so it slides off to the left by more than 700; for
            // the frame choice it must not move at all.
            EXPECT_LT(hub->faceFrame()->position().x, worn.x - 700);
        }
        // Together 1.2 s after the tap, which lets the change of scene finish before the next
        // visit is opened.
        w_.seconds(0.5f);
    }
}

TEST_F(MildExamination, CreatedWithEveryStepDoneAndAFrameWornItShowsTheResult) {
    Hub* hub = nullptr;
    // The fifth mark is 0, yet the visit counts as complete: for the frame step the frame worn
    // decides, here number 2. The scene is started without open(), whose 1.1 s wait would hide the
    // timing checked below.
    mildtest::visit(4, {1, 1, 1, 1, 0}, 2);
    CustomVar::fromMenu = 0;  // even so, no line
    hub = treatmenttest::start<Hub>(w_);
    ASSERT_TRUE(hub->complete());
    EXPECT_TRUE(hub->isFrozen());
    const float toolY = hub->tool(Hub::kChart)->position().y;
    w_.seconds(0.9f);
    EXPECT_FLOAT_EQ(hub->tool(Hub::kChart)->position().y, toolY) << "the tools wait a second";
    // Now 1.6 s after the start: the tools have waited their second and dropped by more than 150.
    w_.seconds(0.7f);
    EXPECT_LT(hub->tool(Hub::kChart)->position().y, toolY - 150);
    EXPECT_TRUE(hub->resultPanel() && hub->resultPanel()->isVisible());
    for (const auto& e : w_.effects()) EXPECT_EQ(e.find("mengobati"), std::string::npos) << e;
    w_.seconds(1.3f);
    EXPECT_FALSE(hub->isFrozen());
    // Patients are numbered from 1 and the array from 0, so patient 4 is entry 3.
    EXPECT_EQ(CustomVar::patientDone[3], 1);

    // Without a frame worn it is not complete.
    mildtest::visit(4, {1, 1, 1, 1, 1}, -1);
    hub = treatmenttest::start<Hub>(w_);
    // The reverse of the case above: the fifth mark is set, but without a frame it does not help.
    EXPECT_FALSE(hub->complete());
}

TEST_F(MildExamination, ASubTestsOwnHomeGoesToTheRosterAndLeavesTheStepUndone) {
    Hub* hub = open();
    w_.tap(centreOf(hub->tool(Hub::kChart)));
    ASSERT_TRUE(w_.until("SceneRabunRingan2KartuSnelen", 1.5f));
    // The chart ignores Home during its opening, so the tap has to wait for that to pass.
    w_.seconds(0.6f);
    w_.tap({61, 710});
    ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[0], 0);
}

TEST_F(MildExamination, HomeAndBackGoToTheRoster) {
    for (bool useBack : {false, true}) {
        // Opened again for each way out, since the first pass ends in the roster.
        open();
        if (useBack) {
            w_.back();
        } else {
            w_.tap({61, 710});
        }
        EXPECT_TRUE(w_.until("SceneDaftarPasien", 1)) << useBack;
    }
}

}  // namespace
