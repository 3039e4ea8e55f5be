// The lens fitting played headless: a lens carried into the hole of the eye under test, the
// card's flicker settling sharp or blurred, the other hole refusing, one finger at a time, the
// move to the second eye, the ending with Home still open, and the return by rabunState.
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "lantern/random.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/treatments/shortsight/SceneRabunRingan7Lensa.h"

namespace {

using Lens = SceneRabunRingan7Lensa;
using mildtest::centreOf;

class LensFitting : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        open();
    }
    void open() {
        lantern::random::seed(7);
        mildtest::visit(2);
        CustomVar::rabunState = 1;
        lens_ = treatmenttest::start<Lens>(w_);
        ASSERT_NE(lens_, nullptr);
        w_.seconds(Lens::kOpeningSeconds + 0.1f);
    }
    // Lens k carried by the finger to `to` and let go there.
    void carry(int k, lantern::Vec2 to, bool lift = true) {
        const lantern::Vec2 from = centreOf(lens_->lens(k));
        mildtest::press(w_, from);
        for (int i = 1; i <= 8; ++i) mildtest::slide(w_, from + (to - from) * (float(i) / 8));
        if (lift) mildtest::release(w_, to);
    }
    lantern::Vec2 holeOnScreen(int eye) const { return lens_->convertToWorldSpace(lens_->hole(eye)); }
    int wrongLens() const { return lens_->rightLens() % Lens::kLenses + 1; }
    // The card images shown from now until the result has been judged.
    std::vector<int> flicker() {
        std::vector<int> seen;
        for (int i = 0; i < 100; ++i) {
            w_.stage().frame(gametest::kFrame);
            const std::string img = lens_->card()->imageName();
            const int n = img.back() == 'g' ? img[img.size() - 5] - '0' : -1;
            if (seen.empty() || seen.back() != n) seen.push_back(n);
        }
        return seen;
    }

    gametest::World w_;
    Lens* lens_ = nullptr;
};

struct DropCase {
    const char* name;
    bool right;    // the right lens, else a wrong one
    int zoneEye;   // the hole it is let go over
    bool judged;   // a result shows
    int eyeAfter;  // the eye under test once it is over
};

TEST_F(LensFitting, ALensLetGoOverAHole) {
    const DropCase cases[] = {
        {"the right lens first try", true, 0, true, 1},
        {"a wrong lens", false, 0, true, 0},
        {"the right lens over the other eye's hole", true, 1, false, 0},
        {"a wrong lens beside the frame", false, -1, false, 0},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const int k = c.right ? lens_->rightLens() : wrongLens();
        const lantern::Vec2 to = c.zoneEye < 0 ? lantern::Vec2{512, 650} : holeOnScreen(c.zoneEye);
        const int clicks = w_.timesPlayed("sfx/lensa");
        carry(k, to);
        EXPECT_EQ(lens_->testing(), c.judged);
        EXPECT_EQ(w_.timesPlayed("sfx/lensa") - clicks, c.judged ? 1 : 0);
        EXPECT_FLOAT_EQ(lens_->lens(k)->position().x, lens_->lensHome(k).x);  // springs back either way
        w_.seconds(2);
        EXPECT_EQ(lens_->eye(), c.eyeAfter);
        EXPECT_FALSE(lens_->isFrozen());
        if (c.judged) {
            EXPECT_EQ(lens_->fitted(0)->imageName(), "Lensa" + std::to_string(k) + ".png");
        }
    }
}

TEST_F(LensFitting, TheRightLensKeepsTheCardSharpThroughTheFlicker) {
    carry(lens_->rightLens(), holeOnScreen(0));
    w_.seconds(Lens::kFixingDelay);
    EXPECT_EQ(flicker().front(), 1);  // image 1 from the first step; then the card goes across
}

TEST_F(LensFitting, AWrongLensBlursTheCardOnAnImageDrawnAnew) {
    std::set<int> rests;
    for (int i = 0; i < 12; ++i) {
        carry(wrongLens(), holeOnScreen(0));
        w_.seconds(Lens::kFixingDelay);
        const std::vector<int> seen = flicker();
        ASSERT_GE(seen.size(), 2u);
        const int r = seen.back();
        EXPECT_GE(r, 2);
        EXPECT_LE(r, 5);
        EXPECT_EQ(seen[seen.size() - 2], r - 1);  // it alternated with one sharper
        rests.insert(r);
        EXPECT_EQ(lens_->eye(), 0);
    }
    EXPECT_GT(rests.size(), 1u);
}

TEST_F(LensFitting, WhileAResultShowsNoLensMovesAndHomeDoesNothing) {
    carry(wrongLens(), holeOnScreen(0));
    w_.seconds(0.5f);
    ASSERT_TRUE(lens_->isFrozen());
    mildtest::press(w_, centreOf(lens_->lens(1)));
    EXPECT_FALSE(lens_->dragging(1));
    mildtest::release(w_, centreOf(lens_->lens(1)));
    w_.back();
    w_.tap(centreOf(lens_->homeButton()));
    w_.seconds(0.2f);
    EXPECT_EQ(w_.sceneName(), "SceneRabunRingan7Lensa");
}

TEST_F(LensFitting, ASecondFingerDuringADragPicksNothingUp) {
    carry(1, {400, 600}, false);
    ASSERT_TRUE(lens_->dragging(1));
    w_.stage().touchDown(centreOf(lens_->lens(2)));
    w_.stage().frame(gametest::kFrame);
    EXPECT_FALSE(lens_->dragging(2));
    EXPECT_FLOAT_EQ(lens_->lens(2)->scale(), Lens::kLensScale);
    mildtest::release(w_, {400, 600});
    EXPECT_FALSE(lens_->dragging(1));
}

TEST_F(LensFitting, TheSecondEyeTakesLensesOnlyOnceTheyHaveArrived) {
    carry(lens_->rightLens(), holeOnScreen(0));
    w_.seconds(Lens::kFixingDelay + 1.25f);  // judged: the panel and lenses on their way right
    ASSERT_EQ(lens_->eye(), 1);
    mildtest::press(w_, centreOf(lens_->lens(5)));
    EXPECT_FALSE(lens_->dragging(5));  // still moving
    mildtest::release(w_, centreOf(lens_->lens(5)));
    w_.seconds(3);
    EXPECT_TRUE(lens_->panel()->flippedX());
    EXPECT_EQ(lens_->card()->imageName(), Lens::cardImage(5));
    for (int k = 1; k <= Lens::kLenses; ++k) {
        EXPECT_EQ(lens_->lens(k)->position(), lens_->lensHome(k));
        EXPECT_GT(lens_->lens(k)->position().x, 900);
    }
    carry(lens_->rightLens(), holeOnScreen(0));  // the first eye's hole takes nothing now
    EXPECT_FALSE(lens_->testing());
}

struct EndCase {
    const char* name;
    int rabunState;
    bool home;  // Home pressed during the ending
    const char* next;
};

TEST_F(LensFitting, BothEyesFittedMarkTheStepAndReturn) {
    const EndCase cases[] = {
        {"from the mild examination", 1, false, "SceneRabunRingan1HalamanUtama"},
        {"from the severe examination", 2, false, "SceneRabunBerat1HalamanUtama"},
        {"Home during the ending", 1, true, "SceneDaftarPasien"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        CustomVar::rabunState = c.rabunState;
        const int dones = w_.timesPlayed("sfx/done_effect1");
        carry(lens_->rightLens(), holeOnScreen(0));
        w_.seconds(Lens::kFixingDelay + 1.3f + 3.2f);
        carry(lens_->rightLens(), holeOnScreen(1));
        w_.seconds(Lens::kFixingDelay + 1.3f);
        EXPECT_TRUE(steps::isDone(steps::mild::kLensFitting));
        EXPECT_FALSE(lens_->isFrozen());
        EXPECT_TRUE(lens_->badge(1)->imageName().size() > 0);
        if (c.home) w_.tap(centreOf(lens_->homeButton()));
        ASSERT_TRUE(w_.until(c.next, 3));
        EXPECT_EQ(w_.timesPlayed("sfx/done_effect1") - dones, c.home ? 0 : 1);
        EXPECT_TRUE(steps::isDone(steps::mild::kLensFitting));
    }
}

TEST_F(LensFitting, HomeLeavesTheStepUndone) {
    carry(wrongLens(), holeOnScreen(0));
    w_.seconds(2);
    w_.tap(centreOf(lens_->homeButton()));
    ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_FALSE(steps::isDone(steps::mild::kLensFitting));
}

}  // namespace
