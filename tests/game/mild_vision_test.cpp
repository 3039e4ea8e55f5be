// The two vision checks played headless, each case for both question sets: three different
// choices with exactly one right, no picture twice in a row, the choice under the finger pressed
// while it slides, only the one under the lifted finger counting, touches refused during the
// pops, six right answers to the shared mark and back to the examination.
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/label.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisual.h"

namespace {

using Visual = SceneRabunRingan3PeriksaVisual;
using mildtest::centreOf;

// SetUp waits this out, so a test body starts with the first question already open to touches.
constexpr float kFirstQuestionSeconds = 1.75f;  // 0.75 s, then the three pops
// Counted from the lift on a right answer. The refusal test below splits the same 4.5 s into 3.4,
// 0.5 and 0.6.
constexpr float kNextQuestionSeconds = 4.5f;    // the right answer's show, then the pops

// The parameter picks the question set, false for sceneA and true for sceneB, so every TEST_P here
// runs once for each on the same layer class.
class VisionCheck : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        // The visit starts with all marks at 0, which the tests that read ItemDone[1] at the end
        // rely on.
        mildtest::visit(4);
        w_.stage().runScene(GetParam() ? Visual::sceneB() : Visual::sceneA());
        w_.stage().frame(gametest::kFrame);
        check_ = treatmenttest::mainLayerAs<Visual>(w_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use check_
        // without testing it again.
        ASSERT_NE(check_, nullptr);
        w_.seconds(kFirstQuestionSeconds);
    }
    // Gives the place among the three choices, not the picture's number: it looks for the choice
    // whose shown picture equals the answer, and gives -1 when none does. It has to be asked again
    // for each question.
    int rightChoice() const {
        for (int c = 0; c < Visual::kChoices; ++c) {
            if (check_->shows(c) == check_->answer()) return c;
        }
        return -1;
    }
    // The next place round, so right 0 gives 1 and right 2 gives (2 + 1) % 3 = 0. With exactly one
    // right choice its neighbour is always wrong.
    int wrongChoice() const { return (rightChoice() + 1) % Visual::kChoices; }
    std::array<float, 3> scales() const {
        return {check_->choice(0)->scale(), check_->choice(1)->scale(), check_->choice(2)->scale()};
    }

    gametest::World w_;
    // Borrowed from the running scene, so the tests stop using it once the stage may have gone on
    // to another scene.
    Visual* check_ = nullptr;
};

TEST_P(VisionCheck, ThreeChoicesOneRightNoRepeat) {
    // No answer is -1, so the first question has nothing to repeat.
    int previous = -1;
    for (int q = 0; q < Visual::kRightAnswers; ++q) {
        ASSERT_TRUE(check_->ready()) << q;
        // The set catches two equal wrong choices, which the count of right ones alone would let
        // through.
        std::set<int> shown;
        int right = 0;
        for (int c = 0; c < Visual::kChoices; ++c) {
            shown.insert(check_->shows(c));
            right += check_->shows(c) == check_->answer();
            EXPECT_EQ(check_->choice(c)->imageName(), check_->choiceImage(check_->shows(c)));
        }
        EXPECT_EQ(shown.size(), 3u) << q;
        EXPECT_EQ(right, 1) << q;
        EXPECT_NE(check_->answer(), previous) << q;
        EXPECT_EQ(check_->picture()->imageName(), check_->questionImage(check_->answer()));
        previous = check_->answer();
        // A right answer is the only way on to the next question. The sixth ends the check, and
        // the loop ends with it before reading the layer again.
        w_.tap(centreOf(check_->choice(rightChoice())));
        w_.seconds(kNextQuestionSeconds);
    }
}

TEST_P(VisionCheck, WrongChoiceOrLiftBesideDoesNothing) {
    // Taken once for all three taps: none of them may count, so the question and its choices stay
    // where they are.
    const lantern::Vec2 besides[] = {centreOf(check_->choice(wrongChoice())), {300, 400}, centreOf(check_->picture())};
    for (lantern::Vec2 at : besides) {
        // The number of sounds before the tap is compared with the number after it, so a tap that
        // does not count must also be silent.
        const size_t sounds = w_.effects().size();
        w_.tap(at);
        w_.seconds(0.1f);
        EXPECT_EQ(w_.effects().size(), sounds) << at.x << "," << at.y;
        EXPECT_EQ(check_->count(), 0);
        EXPECT_TRUE(check_->ready());
        for (float s : scales()) EXPECT_FLOAT_EQ(s, 1);
    }
}

TEST_P(VisionCheck, PressedUnderTheFingerCountedUnderTheLift) {
    const int right = rightChoice(), wrong = wrongChoice();
    mildtest::press(w_, centreOf(check_->choice(right)));
    // A move on the same spot, because the pressed size is checked for a finger that slides, not
    // for the press alone.
    mildtest::slide(w_, centreOf(check_->choice(right)));
    EXPECT_FLOAT_EQ(check_->choice(right)->scale(), Visual::kPressedScale);
    EXPECT_FLOAT_EQ(check_->choice(wrong)->scale(), 1);
    mildtest::slide(w_, centreOf(check_->choice(wrong)));
    EXPECT_FLOAT_EQ(check_->choice(right)->scale(), 1);
    EXPECT_FLOAT_EQ(check_->choice(wrong)->scale(), Visual::kPressedScale);
    mildtest::release(w_, centreOf(check_->choice(wrong)));
    EXPECT_EQ(check_->count(), 0) << "began on the right one, lifted on a wrong one";
    // The same slide the other way round: begun on the wrong choice and lifted on the right one it
    // counts, so where the touch began plays no part.
    mildtest::press(w_, centreOf(check_->choice(wrong)));
    mildtest::slide(w_, centreOf(check_->choice(right)));
    mildtest::release(w_, centreOf(check_->choice(right)));
    EXPECT_EQ(check_->count(), 1);
    EXPECT_TRUE(w_.played("sfx/done_effect3"));
}

TEST_P(VisionCheck, TouchesDuringThePopsAreRefused) {
    w_.tap(centreOf(check_->choice(rightChoice())));
    w_.seconds(3.4f);  // the next question's choices are popping
    ASSERT_TRUE(check_->isFrozen());
    // The next answer is already chosen at 3.4 s although its choices are still popping, so this
    // is the new question's right choice and the tap below would count if it were let through.
    const int right = rightChoice();
    w_.seconds(0.5f);
    // About 3.9 s after the right answer, still inside the pops. Both this tap and the back key
    // must be dropped: the count stays 1 and the scene does not change.
    w_.tap(centreOf(check_->choice(right)));
    w_.back();
    EXPECT_EQ(check_->count(), 1);
    EXPECT_EQ(w_.sceneName(), check_->typeName());
    // Brings the total to about 4.5 s, when the question opens again.
    w_.seconds(0.6f);
    EXPECT_TRUE(check_->ready());
}

TEST_P(VisionCheck, SixRightAnswersMarkAndReturn) {
    for (int q = 0; q < Visual::kRightAnswers; ++q) {
        const int right = rightChoice();
        // Answers count from 0 and the voice from 1, so answer 0 is said as 1. Read before the
        // tap, because the next question replaces the answer.
        const int fingers = check_->answer() + 1;
        w_.tap(centreOf(check_->choice(right)));
        if (GetParam()) {
            EXPECT_EQ(mildtest::lastSpoken(w_, "angka_"), fingers) << "the number said";
            const auto played = w_.effects();
            // Without two entries, size() - 2 would wrap round to a huge index. The voice must be
            // the last entry but one, with the effect after it.
            ASSERT_GE(played.size(), 2u);
            EXPECT_NE(played[played.size() - 2].find("angka_"), std::string::npos) << "said before the effect";
        }
        w_.seconds(kNextQuestionSeconds);
    }
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
    EXPECT_TRUE(w_.played("sfx/done_effect2"));
    ASSERT_TRUE(w_.until("SceneRabunRingan1HalamanUtama", 2));
    // Read as soon as the examination is there, before a transition would have had time to end.
    EXPECT_EQ(w_.stage().runningScene()->typeName(), "Scene") << "no transition";
}

TEST_P(VisionCheck, HomeLeavesTheCheckUndone) {
    // A fixed point on the screen, where Home stands at the default size.
    w_.tap({61, 710});
    ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[1], 0);
}

// The suffix puts the set in the test's name, as in
// Sets/VisionCheck.HomeLeavesTheCheckUndone/FingerCount.
INSTANTIATE_TEST_SUITE_P(Sets, VisionCheck, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FingerCount" : "Silhouettes"; });

TEST(VisionCheckCaption, ReadsAsWrittenInEachLanguage) {
    REQUIRE_ASSET_TREE();
    struct Case {
        bool fingers;
        int language;
        const char* text;
    };
    const Case cases[] = {{true, 1, "How many finger do you see?"},
                          {true, 0, "Berapakah jumlah jari yang kamu lihat?"},
                          {false, 1, "Could you find the correct silhouette?"},
                          {false, 0, "Manakah bayangan yang tepat?"}};
    for (const Case& c : cases) {
        gametest::World w;
        treatmenttest::loadGamePacks();  // once the world has set the asset paths
        mildtest::visit(1);
        // Set before the scene is made, because the caption is already compared after the first
        // frame.
        GlobalVar::language = c.language;
        w.stage().runScene(c.fingers ? Visual::sceneB() : Visual::sceneA());
        w.stage().frame(gametest::kFrame);
        auto* check = treatmenttest::mainLayerAs<Visual>(w);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->caption()->string(), c.text);
        w.seconds(1.1f);
        // The world box includes the label's scale, so a long text may be shrunk to fit.
        EXPECT_LE(check->caption()->worldBoundingBox().size.width, 580.5f) << c.text;
    }
}

// On both aspects the side panel, slid in, and the three choices, popped, lie inside the visible
// screen, the choices on the panel at the table's heights and as far apart as the table has them.
TEST(VisionCheckLayout, ThePanelAndEveryChoiceLieOnTheScreen) {
    REQUIRE_ASSET_TREE();
    for (bool fingers : {false, true}) {
        // One screen of 4:3 and one of 16:9, since the visible width differs between them.
        for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
            gametest::World w(screen);
            treatmenttest::loadGamePacks();  // once the world has set the asset paths
            mildtest::visit(1);
            w.stage().runScene(fingers ? Visual::sceneB() : Visual::sceneA());
            w.stage().frame(gametest::kFrame);
            auto* check = treatmenttest::mainLayerAs<Visual>(w);
            ASSERT_NE(check, nullptr);
            w.seconds(kFirstQuestionSeconds);
            const VisionQuestionSet& set = check->questionSet();
            const std::string what = std::string(set.name) + " " + std::to_string(int(screen.width));
            const lantern::Rect panel = check->sidePanel()->worldBoundingBox();
            EXPECT_GE(panel.minX(), 0) << what;
            EXPECT_LE(panel.maxX(), GlobalVar::winSize.width) << what;
            for (int c = 0; c < Visual::kChoices; ++c) {
                const lantern::Rect box = check->choice(c)->worldBoundingBox();
                // Full size shows the pop is over. A choice still growing would have a smaller box
                // and pass the bounds below too easily.
                EXPECT_FLOAT_EQ(check->choice(c)->scale(), 1) << what;
                EXPECT_GE(box.minX(), panel.minX()) << what << " choice " << c;
                EXPECT_LE(box.maxX(), panel.maxX()) << what << " choice " << c;
                EXPECT_GE(box.minY(), 0) << what << " choice " << c;
                EXPECT_LE(box.maxY(), GlobalVar::winSize.height) << what << " choice " << c;
                // Heights must equal the table's, but across the screen only the distance from
                // choice 0 is compared, so the row may shift as a whole with the screen's width.
                // For choice 0 both sides are 0.
                EXPECT_FLOAT_EQ(check->choice(c)->position().y, set.choices[size_t(c)].y) << what;
                EXPECT_NEAR(check->choice(c)->position().x - check->choice(0)->position().x,
                            set.choices[size_t(c)].x - set.choices[0].x, 0.01f)
                    << what;
            }
        }
    }
}

}  // namespace
