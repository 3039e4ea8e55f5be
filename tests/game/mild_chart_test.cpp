// The Snellen chart played headless: the cover's drag over each eye (release heights, the 850
// ceiling, the first second after the first eye), the letters the voice names and only those
// answering, twelve letters to the done mark and back to the examination, and Home's moments.
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

using Chart = SceneRabunRingan2KartuSnelen;
using mildtest::centreOf;

// Drives one chart scene inside a headless world. The world is built with the fixture and outlives
// every scene a test starts, so a test may call start several times; each start must be stored in
// chart_, because the helpers below read the scene through that pointer.
class SnellenChart : public ::testing::Test {
protected:
    explicit SnellenChart(lantern::Size screen = {1024, 768}) : w_(screen) {}
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        mildtest::visit(3);
        chart_ = treatmenttest::start<Chart>(w_);
        ASSERT_NE(chart_, nullptr);
        w_.seconds(0.6f);  // the cover lowered
    }
    // The cover picked up and moved with the finger to `to` (the cover hangs 150 above it).
    void dragCover(lantern::Vec2 to, bool lift = true) {
        // The finger lands on the cover's centre as it stands now, so the helper works from
        // whatever place the cover has reached. Ten equal steps end exactly on `to`, since the
        // last factor is 10/10.
        const lantern::Vec2 from = centreOf(chart_->cover());
        mildtest::press(w_, from);
        for (int i = 1; i <= 10; ++i) mildtest::slide(w_, from + (to - from) * (float(i) / 10));
        if (lift) mildtest::release(w_, to);
    }
    void coverFirstEye() {
        dragCover(centreOf(chart_->cover()) - lantern::Vec2{0, 400});
        w_.seconds(2.5f);  // placed, the chart in, the first question asked and answerable
    }
    // The chart letters the question shows (popped, not yet hidden).
    std::vector<int> shown() const {
        // Scale is the test for being on show: a hidden letter stays at or below 0.25, one that
        // has popped is above it. A question asked too early in the pop would therefore give a
        // short list.
        std::vector<int> out;
        for (int i = 0; i < Chart::kChartLetters; ++i) {
            if (chart_->letters()[size_t(i)]->scale() > 0.25f) out.push_back(i);
        }
        return out;
    }
    lantern::Sprite* letter(int i) const { return chart_->letters()[size_t(i)]; }
    // The letter showing what the voice named.
    int named() const {
        // The most recent spoken clip starting with "huruf_" is turned into an image name and
        // looked for among the shown letters, so this follows what the player hears and not
        // chart_->target(). With no match it gives -1, which callers must not pass to letter().
        const std::string image = Chart::letterImage(mildtest::lastSpoken(w_, "huruf_"));
        for (int i : shown()) {
            if (letter(i)->imageName() == image) return i;
        }
        return -1;
    }
    void answerNamed() {
        const int i = named();
        // A failed ASSERT leaves this helper but not the test that called it, so later steps of
        // that test still run.
        ASSERT_GE(i, 0) << "no shown letter is the one named";
        w_.tap(centreOf(letter(i)));
        // Long enough for the next question to become answerable. After an eye's last letter it
        // also outlasts the time in which the cover still refuses the finger, so a test can drag
        // the cover straight afterwards.
        w_.seconds(4.6f);
    }

    // Constructed before SetUp runs, which matters because the packs are loaded once a world has
    // set the asset paths.
    gametest::World w_;
    Chart* chart_ = nullptr;
};

TEST_F(SnellenChart, TheCoverHangsWhereItIsLetGoUntilItIsBelowSixHundred) {
    struct Case {
        float fingerY;
        float coverY;  // where it stays, or -1: placed
    };
    // Cover height is finger height plus 150, capped at 850: 460 gives 610 and stays, 800 would
    // give 950 and is held at 850. The pair 451 and 449 straddles the limit, at 601 and 599, and
    // the second counts as placed.
    const Case cases[] = {{600, 750}, {460, 610}, {451, 601}, {449, -1}, {800, 850}, {760, 850}};
    for (const Case& c : cases) {
        mildtest::visit(3);
        // A new scene for each case, since a placed cover starts the questions and could not be
        // dropped again from the opening position.
        chart_ = treatmenttest::start<Chart>(w_);
        w_.seconds(0.6f);
        const float x = chart_->cover()->position().x;
        dragCover({x, c.fingerY});
        if (c.coverY < 0) {
            EXPECT_FALSE(chart_->coverPending()) << c.fingerY;
            continue;
        }
        EXPECT_TRUE(chart_->coverPending()) << c.fingerY;
        EXPECT_FLOAT_EQ(chart_->cover()->position().y, c.coverY) << c.fingerY;
        // A second look after a second shows that the cover neither falls nor springs back once
        // released.
        w_.seconds(1);
        EXPECT_FLOAT_EQ(chart_->cover()->position().y, c.coverY) << "let go, it stays";
        EXPECT_EQ(chart_->markedLetter(), -1) << "no question before the cover is on";
    }
}

TEST_F(SnellenChart, ThePlacedCoverCoversTheRightEyeAndTheChartSlidesIn) {
    // Read before the cover is placed, because placing it moves the chart 400 to the left.
    const float boxX = chart_->chartBox()->position().x;
    coverFirstEye();
    const lantern::Rect cover = chart_->cover()->worldBoundingBox();
    EXPECT_TRUE(cover.contains(centreOf(chart_->figure().eyeB())));
    EXPECT_FALSE(cover.contains(centreOf(chart_->figure().eyeA())));
    EXPECT_FLOAT_EQ(chart_->chartBox()->position().x, boxX - 400);
    EXPECT_TRUE(w_.played("sfx/pinset"));
    EXPECT_EQ(shown().size(), 2u) << "row 1 first";
}

TEST_F(SnellenChart, ADistractorTouchChangesNothingAndPlaysNothing) {
    coverFirstEye();
    for (int question = 0; question < 3; ++question) {  // rows 1, 2, 3
        const int right = named();
        ASSERT_GE(right, 0);
        for (int i : shown()) {
            if (i == right) continue;
            // Counting effects catches any sound at all from the wrong letter, whatever its name.
            const size_t sounds = w_.effects().size();
            const float scale = letter(i)->scale();
            w_.tap(centreOf(letter(i)));
            EXPECT_EQ(w_.effects().size(), sounds) << "row " << question + 1 << " letter " << i;
            EXPECT_TRUE(chart_->ready());
            EXPECT_FLOAT_EQ(letter(i)->scale(), scale);
            EXPECT_FLOAT_EQ(chart_->bigLetter()->scale(), 0);
        }
        w_.tap(centreOf(letter(right)));
        EXPECT_TRUE(w_.played("sfx/done_effect1"));
        // The right letter closes the question in the same moment, before any time passes; the
        // wait below lets the next row arrive.
        EXPECT_FALSE(chart_->ready());
        w_.seconds(4.6f);
    }
}

TEST_F(SnellenChart, TwelveNamedLettersMarkTheChartAndReturnToTheExamination) {
    coverFirstEye();
    std::vector<int> targets;
    // Rows come round in threes, so with six questions for an eye the sizes run 2, 3, 4, 2, 3, 4.
    const std::array<size_t, 3> rowSizes{2, 3, 4};
    for (int q = 0; q < Chart::kQuestionsPerEye; ++q) {
        EXPECT_EQ(shown().size(), rowSizes[size_t(q % 3)]) << q;
        // Taken before answering, as the answer moves the chart on to its next target.
        targets.push_back(chart_->target());
        answerNamed();
    }
    // Between the eyes: Home works, the cover waits a second, then goes sideways.
    EXPECT_FALSE(chart_->isFrozen());
    EXPECT_TRUE(chart_->coverPending());
    // Height is left unchanged here: the second eye's cover is placed by moving it 300 to the
    // left, not by lowering it.
    dragCover(centreOf(chart_->cover()) - lantern::Vec2{300, 0});
    w_.seconds(2.5f);
    EXPECT_FALSE(chart_->coverPending());
    const lantern::Rect cover = chart_->cover()->worldBoundingBox();
    EXPECT_TRUE(cover.contains(centreOf(chart_->figure().eyeA())));
    EXPECT_LT(chart_->chartBox()->position().x, chart_->cover()->position().x) << "the chart on the other side";
    for (int q = 0; q < Chart::kQuestionsPerEye; ++q) {
        targets.push_back(chart_->target());
        for (int i : shown()) EXPECT_LT(letter(i)->position().x, chart_->cover()->position().x);
        // The twelfth letter is left unanswered so that the ending can be checked in smaller steps
        // than answerNamed allows.
        if (q + 1 < Chart::kQuestionsPerEye) answerNamed();
    }
    // Neighbours must differ, including the sixth and seventh, which belong to different eyes. The
    // same letter may come back later.
    for (size_t i = 1; i < targets.size(); ++i) EXPECT_NE(targets[i], targets[i - 1]) << i;
    // The last letter: the ending is frozen, so Home does nothing until it has closed.
    w_.tap(centreOf(letter(named())));
    w_.seconds(3);
    ASSERT_EQ(w_.sceneName(), "SceneRabunRingan2KartuSnelen");
    w_.tap({61, 710});
    w_.back();
    // The step is marked done while the chart is still on screen, ahead of the return.
    EXPECT_EQ(CustomVar::ItemDone[0], 1);
    EXPECT_TRUE(w_.played("sfx/done_effect2"));
    // Closed once the cheer has ended.
    ASSERT_TRUE(w_.until("SceneRabunRingan1HalamanUtama", cheer::kCloseCap));
    EXPECT_TRUE(w_.played("sfx/voices_en/chara_yeah3") || w_.played("sfx/voices_id/chara_yeah3"));
    EXPECT_EQ(w_.stage().runningScene()->typeName(), "Scene") << "no transition";
}

TEST_F(SnellenChart, TheCoverCannotBeTakenInTheFirstSecondAfterTheFirstEye) {
    coverFirstEye();
    for (int q = 0; q < Chart::kQuestionsPerEye - 1; ++q) answerNamed();
    // Tapped directly, because answerNamed would wait 4.6 seconds and run past the moment under
    // test.
    w_.tap(centreOf(letter(named())));
    w_.seconds(2.6f);  // the eye's ending has begun
    // The eye has already changed while the cover is still refused, so eye() alone does not tell
    // whether a drag will work.
    ASSERT_EQ(chart_->eye(), 1);
    EXPECT_FALSE(chart_->coverPending());
    const lantern::Vec2 before = chart_->cover()->position();
    dragCover(centreOf(chart_->cover()) - lantern::Vec2{300, 0});
    EXPECT_EQ(chart_->cover()->position(), before);
    w_.seconds(1);
    EXPECT_TRUE(chart_->coverPending()) << "a second later it can";
}

TEST_F(SnellenChart, HomeIgnoredInPopsAndAnswersElseLeavesStepUndone) {
    struct Moment {
        const char* what;
        float after;  // seconds after the cover is placed
        bool leaves;
    };
    // Both waits count from the end of the drag. At 1.0 the letters are still popping and Home is
    // ignored; at 2.5 a question can be answered and Home leaves.
    const Moment moments[] = {{"letters popping", 1.0f, false}, {"answerable", 2.5f, true}};
    for (const Moment& m : moments) {
        mildtest::visit(3);
        chart_ = treatmenttest::start<Chart>(w_);
        w_.back();
        EXPECT_EQ(w_.sceneName(), "SceneRabunRingan2KartuSnelen") << "during the opening";
        w_.seconds(0.6f);
        dragCover(centreOf(chart_->cover()) - lantern::Vec2{0, 400});
        w_.seconds(m.after);
        w_.back();
        // until returns whether the scene was reached within half a second, so the same line
        // proves both leaving and staying.
        EXPECT_EQ(w_.until("SceneDaftarPasien", 0.5f), m.leaves) << m.what;
        EXPECT_EQ(CustomVar::ItemDone[0], 0);
    }
    // Started afresh because the last moment above left for the patient list, and chart_ no longer
    // belongs to the running scene.
    mildtest::visit(3);
    chart_ = treatmenttest::start<Chart>(w_);
    w_.seconds(0.6f);
    coverFirstEye();
    w_.tap(centreOf(letter(named())));
    w_.seconds(0.5f);
    w_.tap({61, 710});
    EXPECT_EQ(w_.sceneName(), "SceneRabunRingan2KartuSnelen") << "while the answer shows";
}

// The same on both aspects.
class SnellenChartOnScreen : public SnellenChart, public ::testing::WithParamInterface<lantern::Size> {
protected:
    // GetParam can be used here because googletest sets the parameter before it constructs the
    // fixture.
    SnellenChartOnScreen() : SnellenChart(GetParam()) {}
};

// For both eyes the chart rests wholly on the visible screen, the asked letters on it, where
// they stand on it for the first eye.
TEST_P(SnellenChartOnScreen, ChartOnScreenForBothEyes) {
    // Checks the chart for the current eye and returns how far the first letter stands from the
    // box. It uses EXPECT throughout, as ASSERT cannot be used in a function that returns a value.
    const auto lettersFromTheChart = [this](const char* eye) {
        const lantern::Rect box = chart_->chartBox()->worldBoundingBox();
        EXPECT_GE(box.minX(), 0) << eye;
        EXPECT_LE(box.maxX(), GlobalVar::winSize.width) << eye;
        EXPECT_GE(box.minY(), 0) << eye;
        EXPECT_LE(box.maxY(), GlobalVar::winSize.height) << eye;
        // Without this the loop below would pass with no letters to look at.
        EXPECT_FALSE(shown().empty()) << eye;
        for (int i : shown()) {
            EXPECT_GE(letter(i)->worldBoundingBox().minX(), box.minX()) << eye << " letter " << i;
            EXPECT_LE(letter(i)->worldBoundingBox().maxX(), box.maxX()) << eye << " letter " << i;
        }
        return letter(0)->position().x - chart_->chartBox()->position().x;
    };
    coverFirstEye();
    const float first = lettersFromTheChart("first eye");
    for (int q = 0; q < Chart::kQuestionsPerEye; ++q) answerNamed();
    dragCover(centreOf(chart_->cover()) - lantern::Vec2{300, 0});
    w_.seconds(2.5f);
    // An equal offset means that letters and chart changed sides together.
    EXPECT_FLOAT_EQ(lettersFromTheChart("second eye"), first);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SnellenChartOnScreen,
                         ::testing::Values(lantern::Size{1024, 768}, lantern::Size{1920, 1080}),
                         [](const auto& info) { return info.param.width > 1024 ? "Wide" : "Standard"; });

// Builds its own world instead of using the fixture, whose default screen is 1024 by 768.
TEST(SnellenChartWide, OnAWideScreenTheChartAndTheCoverMoveWithTheMargin) {
    REQUIRE_ASSET_TREE();
    gametest::World wide({1920, 1080});
    treatmenttest::loadGamePacks();  // once the world has set the asset paths
    mildtest::visit(2);
    Chart* chart = treatmenttest::start<Chart>(wide);
    wide.seconds(0.6f);
    const float m = GlobalVar::relativeSize.x;
    ASSERT_GT(m, 100);
    EXPECT_FLOAT_EQ(chart->cover()->position().x, m + 635);
    // The cover shifts by one margin, the chart by two. Letter 0 shifts by two as well, so it
    // stays 741 - 1207 = -466 from the box whatever the margin is.
    EXPECT_FLOAT_EQ(chart->chartBox()->position().x, 2 * m + 1207);
    EXPECT_FLOAT_EQ(chart->letters()[0]->position().x, 2 * m + 741);
    const lantern::Vec2 from = centreOf(chart->cover());
    mildtest::press(wide, from);
    // One slide and no release: the cover is placed as soon as it is low enough, with the finger
    // still down.
    mildtest::slide(wide, from - lantern::Vec2{0, 400});
    wide.seconds(2.5f);
    EXPECT_TRUE(chart->cover()->worldBoundingBox().contains(centreOf(chart->figure().eyeB())));
}

}  // namespace
