// The frame choice played headless: the face as it comes in (no frame, or the one worn), icons
// touched in the scrolling list putting their frame on the face by the frame table, the close
// button from the first touch, the choice kept and the way back at once, Home keeping the old one;
// both shared short-sight steps built for every patient on both device classes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"
#include "scenes/treatments/shortsight/FaceFrame.h"
#include "scenes/treatments/shortsight/SceneRabunRingan7Lensa.h"
#include "scenes/treatments/shortsight/SceneRabunRingan8PilihFrame.h"

namespace {

using Choice = SceneRabunRingan8PilihFrame;
using Hub = SceneRabunRingan1HalamanUtama;

class FrameChoice : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
    }
    void open(int worn) {
        mildtest::visit(4, {}, worn);
        CustomVar::rabunState = 1;
        choice_ = treatmenttest::start<Choice>(w_);
        ASSERT_NE(choice_, nullptr);
        w_.seconds(Choice::kOpeningSeconds + 0.1f);
    }
    // Scrolls the list as a finger would until frame n's icon is in view, then taps it.
    void touchFrame(int n) {
        for (int i = 0; i < 6 && w_.centreOf(Choice::iconImage(n)).x < 0; ++i) {
            size_t lowest = 99;
            for (auto* c : choice_->list()->cellsInView()) lowest = std::min(lowest, c->index());
            const float way = size_t(n - 1) < lowest ? 1.0f : -1.0f;  // up shows lower frames
            const lantern::Vec2 from = choice_->list()->convertToWorldSpace({80, way > 0 ? 20.0f : 380.0f});
            mildtest::press(w_, from);
            for (int k = 1; k <= 10; ++k) mildtest::slide(w_, from + lantern::Vec2{0, way * 25.0f * float(k)});
            w_.seconds(0.2f);
            mildtest::release(w_, from + lantern::Vec2{0, way * 250});
            w_.seconds(1);
        }
        const lantern::Vec2 at = w_.centreOf(Choice::iconImage(n));
        ASSERT_GE(at.x, 0) << "frame " << n << " never came into view";
        w_.tap(at);
    }

    gametest::World w_;
    Choice* choice_ = nullptr;
};

TEST_F(FrameChoice, TheFaceComesInWithTheFrameWornAndNoCloseButton) {
    for (int worn : {faceframe::kNone, 7}) {
        SCOPED_TRACE(worn);
        open(worn);
        EXPECT_EQ(choice_->faceFrame()->isVisible(), worn != faceframe::kNone);
        if (worn != faceframe::kNone) {
            EXPECT_EQ(choice_->faceFrame()->imageName(), faceframe::imageOf(worn));
        }
        EXPECT_FALSE(choice_->closeButton()->isVisible());
        EXPECT_EQ(CustomVar::fromPilihFrame, 1);
        EXPECT_EQ(choice_->list()->cellsInView().size(), 4u);  // frames 1 to 4, the lowest first
        EXPECT_NE(choice_->list()->cellAtIndex(0), nullptr);
    }
}

TEST_F(FrameChoice, ATouchedFrameSitsOnTheFaceByTheFrameTable) {
    struct Case {
        int frame;
        lantern::Vec2 design;
        float scale;
    };
    const Case cases[] = {
        {5, {505, 330}, 1.25f}, {2, {505, 350}, 0.85f}, {13, {520, 355}, 0.85f}, {1, {505, 350}, 0.85f}};
    open(faceframe::kNone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        touchFrame(c.frame);
        EXPECT_EQ(choice_->selected(), c.frame);
        EXPECT_EQ(choice_->faceFrame()->imageName(), faceframe::imageOf(c.frame));
        EXPECT_TRUE(choice_->faceFrame()->isVisible());
        EXPECT_FLOAT_EQ(choice_->faceFrame()->scale(), c.scale);
        EXPECT_EQ(choice_->faceFrame()->position(), GlobalVar::design(c.design.x, c.design.y));
        EXPECT_TRUE(choice_->closeButton()->isVisible());
    }
    EXPECT_EQ(CustomVar::indexFrame, faceframe::kNone) << "nothing kept before the close button";
}

TEST_F(FrameChoice, ADragThroughTheListChoosesNothing) {
    open(faceframe::kNone);
    const lantern::Vec2 top = choice_->list()->convertToWorldSpace({80, 350});
    mildtest::press(w_, top);
    for (int k = 1; k <= 10; ++k) mildtest::slide(w_, top - lantern::Vec2{0, 20.0f * float(k)});
    mildtest::release(w_, top - lantern::Vec2{0, 200});
    EXPECT_EQ(choice_->selected(), 0);
    EXPECT_FALSE(choice_->closeButton()->isVisible());
}

TEST_F(FrameChoice, CloseKeepsTheChoiceAndReturnsAtOnceWithTheFrameInPlace) {
    open(faceframe::kNone);
    touchFrame(9);
    w_.tap(mildtest::centreOf(choice_->closeButton()));
    EXPECT_EQ(CustomVar::indexFrame, 9);
    EXPECT_TRUE(steps::isDone(steps::mild::kFrameChoice));
    w_.seconds(Choice::kClosingSeconds);
    ASSERT_TRUE(w_.until("SceneRabunRingan1HalamanUtama", 2 * gametest::kFrame)) << "no fade on the way back";
    Hub* hub = treatmenttest::mainLayerAs<Hub>(w_);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->faceFrame()->imageName(), faceframe::imageOf(9));
    EXPECT_EQ(hub->faceFrame()->runningActionCount(), 0u) << "straight after the choice it does not slide in";
    // The frame chosen first, the tests later: every other creation slides it in.
    w_.stage().replaceScene(Hub::scene());
    w_.stage().frame(gametest::kFrame);
    w_.stage().frame(gametest::kFrame);
    hub = treatmenttest::mainLayerAs<Hub>(w_);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->faceFrame()->runningActionCount(), 1u);
}

TEST_F(FrameChoice, HomeKeepsThePreviousChoice) {
    for (int worn : {faceframe::kNone, 3}) {
        SCOPED_TRACE(worn);
        open(worn);
        touchFrame(5);
        touchFrame(6);
        w_.tap(mildtest::centreOf(choice_->homeButton()));
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 2));
        EXPECT_EQ(CustomVar::indexFrame, worn);
        EXPECT_FALSE(steps::isDone(steps::mild::kFrameChoice));
    }
}

TEST_F(FrameChoice, ChosenAgainTheNewFrameIsKept) {
    open(3);
    touchFrame(11);
    w_.tap(mildtest::centreOf(choice_->closeButton()));
    w_.seconds(Choice::kClosingSeconds + 0.1f);
    EXPECT_EQ(CustomVar::indexFrame, 11);
}

}  // namespace

namespace {

// The two shared short-sight steps for every patient on both device classes.
TEST(ShortSightSteps, BuildHeadlessWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    const treatmenttest::ScreenState states[] = {
        {"SceneRabunRingan7Lensa", {1, 1, 1, 0, 0}, &SceneRabunRingan7Lensa::scene},
        {"SceneRabunRingan8PilihFrame", {1, 1, 1, 1, 0}, &SceneRabunRingan8PilihFrame::scene}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
