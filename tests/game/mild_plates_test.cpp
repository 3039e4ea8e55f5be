// The colour plates played headless: a trace through the checkpoints in order reveals and speaks
// the digit, and the cases that wipe the ink or do not count (out of order, lifted early, off the
// plate, a still finger), the second stroke of 4, 5 and 9, eight plates to the shared mark.
#include <gtest/gtest.h>

#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/treatments/mild/ColourPlates.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"

namespace {

using Plates = SceneRabunRingan5TesWarnaA;
using lantern::Vec2;

class ColourPlates : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        mildtest::visit(2);
        plates_ = treatmenttest::start<Plates>(w_);
        ASSERT_NE(plates_, nullptr);
        w_.seconds(0.6f);  // the plate popped in
    }
    // Shows plate n (drawing plates as the game does until it comes).
    void showPlate(int n) {
        while (plates_->plate() != n) plates_->acakSoal();
        w_.seconds(0.6f);
    }
    // Where the current stroke's checkpoints are (the order to pass them).
    std::vector<Vec2> checkpoints() const {
        std::vector<Vec2> out;
        for (int i = 1; i <= plates_->needed(); ++i) out.push_back(plates_->checkpoint(i)->position());
        return out;
    }
    // The finger down at the first point and along the path, a move every 5 points.
    void trace(const std::vector<Vec2>& path, bool lift = true) {
        mildtest::press(w_, path.front());
        Vec2 at = path.front();
        for (size_t k = 1; k < path.size(); ++k) {
            const Vec2 to = path[k];
            const int steps = std::max(1, int(std::hypot(to.x - at.x, to.y - at.y) / 5));
            for (int i = 1; i <= steps; ++i) mildtest::slide(w_, at + (to - at) * (float(i) / float(steps)));
            at = to;
        }
        if (lift) mildtest::release(w_, at);
    }
    void traceStroke() { trace(checkpoints()); }
    size_t ink() const { return plates_->ink()->stampCount(); }
    bool revealed(int n) const { return plates_->overlay(n)->isVisible(); }

    gametest::World w_;
    Plates* plates_ = nullptr;
};

TEST_F(ColourPlates, TracingInOrderRevealsAndSpeaksTheDigit) {
    showPlate(3);
    EXPECT_TRUE(plates_->guideLine(3)->isVisible());
    EXPECT_FALSE(revealed(3));
    traceStroke();
    EXPECT_TRUE(revealed(3));
    EXPECT_EQ(mildtest::lastSpoken(w_, "angka_"), 3);
    EXPECT_TRUE(w_.played("sfx/done_effect1"));
    EXPECT_EQ(plates_->count(), 1);
    EXPECT_EQ(ink(), 0u) << "the ink gives way to the revealed digit";
    w_.seconds(Plates::kNextPlateSeconds);
    EXPECT_NE(plates_->plate(), 3) << "never the same plate twice in a row";
    EXPECT_FALSE(revealed(3));
}

TEST_F(ColourPlates, ACheckpointLeftByAnEarlierPlateDoesNotSpoilTheTrace) {
    showPlate(3);
    // A longer earlier plate's next checkpoint still standing on this stroke's last one.
    plates_->checkpoint(plates_->needed() + 1)->setPosition(checkpoints().back());
    traceStroke();
    EXPECT_TRUE(revealed(3));
    EXPECT_EQ(plates_->count(), 1);
}

struct TraceCase {
    const char* what;
    std::function<std::vector<Vec2>(std::vector<Vec2>)> path;  // from the stroke's checkpoints
    bool lift;
    bool inkAfter;      // ink still on the plate when the case is over
    bool drawingAfter;  // the trace goes on
};

TEST_F(ColourPlates, TracesThatDoNotCount) {
    const TraceCase cases[] = {
        {"out of order: the last checkpoints first, then the rest",
         [](std::vector<Vec2> c) {
             std::vector<Vec2> p(c.rbegin(), c.rbegin() + 4);
             p.insert(p.end(), c.begin(), c.end() - 4);
             return p;
         },
         false, true, true},
        {"lifted before the last checkpoint",
         [](std::vector<Vec2> c) { return std::vector<Vec2>(c.begin(), c.end() - 1); }, true, false, false},
        {"off the plate while drawing wipes at once",
         [](std::vector<Vec2> c) {
             std::vector<Vec2> p(c.begin(), c.begin() + 3);
             p.push_back({GlobalVar::relativeSize.x + 150, 298});
             return p;
         },
         false, false, false},
        {"a touch that never moves draws nothing", [](std::vector<Vec2> c) { return std::vector<Vec2>{c[0]}; }, false,
         false, true},
    };
    for (const auto& c : cases) {
        showPlate(8);
        trace(c.path(checkpoints()), c.lift);
        EXPECT_FALSE(revealed(8)) << c.what;
        EXPECT_LT(plates_->progress(), plates_->needed()) << c.what;
        EXPECT_EQ(ink() > 0, c.inkAfter) << c.what;
        EXPECT_EQ(plates_->drawing(), c.drawingAfter) << c.what;
        if (!c.lift) mildtest::release(w_, {GlobalVar::relativeSize.x + 150, 298});
        EXPECT_EQ(ink(), 0u) << c.what << ": lifting wipes whatever was drawn";
        EXPECT_EQ(plates_->progress(), 0) << c.what;
        EXPECT_EQ(plates_->count(), 0) << c.what;
    }
}

TEST_F(ColourPlates, TwoStrokeDigitsNeedASecondTouch) {
    for (int n : {4, 5, 9}) {
        showPlate(n);
        const auto& p = colourplates::plate(n);
        // Drawn in one go, the whole digit's path does not count: the first stroke ends the touch.
        std::vector<Vec2> both = checkpoints();
        trace(both, false);
        EXPECT_FALSE(plates_->drawing()) << n;
        EXPECT_FALSE(plates_->secondStrokePending()) << n;
        EXPECT_GT(ink(), 0u) << n << ": the first stroke's ink stays";
        EXPECT_TRUE(plates_->guideLine(p.second.line)->isVisible()) << n;
        EXPECT_EQ(plates_->guideLine(p.first.line)->isVisible(), p.second.hideLine == 0) << n;
        mildtest::release(w_, both.back());
        EXPECT_GT(ink(), 0u) << n << ": the lift after the first stroke keeps it";

        // A lift during the second stroke starts the digit over.
        const std::vector<Vec2> second = checkpoints();
        trace(std::vector<Vec2>(second.begin(), second.end() - 1));
        EXPECT_EQ(ink(), 0u) << n;
        EXPECT_TRUE(plates_->secondStrokePending()) << n;
        EXPECT_EQ(plates_->needed(), int(p.first.checkpoints.size())) << n;
        EXPECT_TRUE(plates_->guideLine(p.first.line)->isVisible()) << n;
        EXPECT_FALSE(plates_->guideLine(p.second.line)->isVisible()) << n;
        EXPECT_FALSE(revealed(n)) << n;

        traceStroke();
        traceStroke();
        EXPECT_TRUE(revealed(n)) << n;
        EXPECT_EQ(mildtest::lastSpoken(w_, "angka_"), n);
        w_.seconds(Plates::kNextPlateSeconds);
    }
}

TEST_F(ColourPlates, EightPlatesSetTheColourMarkAndReturnToTheExamination) {
    int previous = -1;
    for (int k = 0; k < Plates::kPlatesToDo; ++k) {
        const int n = plates_->plate();
        EXPECT_NE(n, previous);
        previous = n;
        traceStroke();
        if (colourplates::hasSecondStroke(n)) traceStroke();
        ASSERT_TRUE(revealed(n)) << "plate " << n;
        if (k + 1 < Plates::kPlatesToDo) w_.seconds(Plates::kNextPlateSeconds + 0.1f);
    }
    EXPECT_EQ(CustomVar::ItemDone[2], 1);
    w_.seconds(Plates::kDoneSoundSeconds + 0.1f);
    EXPECT_TRUE(w_.played("sfx/done_effect2"));
    w_.seconds(1);
    EXPECT_TRUE(w_.played("sfx/voices_en/chara_yeah2") || w_.played("sfx/voices_id/chara_yeah2"));
    EXPECT_TRUE(w_.until("SceneRabunRingan1HalamanUtama", 3));
}

TEST_F(ColourPlates, HomeAndBackLeaveForTheRosterWithTheStepUndone) {
    for (bool back : {false, true}) {
        if (back) {
            mildtest::visit(2);
            plates_ = treatmenttest::start<Plates>(w_);
            w_.seconds(0.6f);
        }
        if (back) w_.back();
        else w_.tap(mildtest::centreOf(plates_->homeButton()));
        EXPECT_TRUE(w_.until("SceneDaftarPasien", 1)) << back;
        EXPECT_EQ(CustomVar::ItemDone[2], 0);
    }
}

}  // namespace
