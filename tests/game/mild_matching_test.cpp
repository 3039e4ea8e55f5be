// The picture matching played headless: a line dragged from a picture to its twin joins the pair
// and stays in ink, the line takes the colour of the picture under the finger, a joined picture
// lets the touch through, the shuffle keeps two of each kind, two boards to the shared mark, and
// Home gone after the first board while the back key still leads to the roster.
#include <gtest/gtest.h>

#include <map>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "mild_test_support.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaB.h"

namespace {

using Matching = SceneRabunRingan5TesWarnaB;
using lantern::Vec2;

class PictureMatching : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        mildtest::visit(5);
        m_ = treatmenttest::start<Matching>(w_);
        ASSERT_NE(m_, nullptr);
        w_.seconds(0.4f);  // the pictures popped in
    }
    Vec2 at(int i) const { return m_->picture(i)->position(); }
    // The other picture of i's kind.
    int twinOf(int i) const {
        for (int j = 0; j < Matching::kPictures; ++j) {
            if (j != i && m_->kindOf(j) == m_->kindOf(i)) return j;
        }
        return -1;
    }
    int otherKind(int i) const {
        for (int j = 0; j < Matching::kPictures; ++j) {
            if (m_->kindOf(j) != m_->kindOf(i)) return j;
        }
        return -1;
    }
    void dragTo(Vec2 from, Vec2 to, bool lift = true) {
        mildtest::press(w_, from);
        for (int k = 1; k <= 20; ++k) mildtest::slide(w_, from + (to - from) * (float(k) / 20));
        if (lift) mildtest::release(w_, to);
    }
    // Joins every pair not yet joined, waiting out each match.
    void joinBoard() {
        for (int i = 0; i < Matching::kPictures; ++i) {
            if (m_->pairDone(m_->kindOf(i))) continue;
            dragTo(at(i), at(twinOf(i)));
            w_.seconds(1.05f);
        }
    }
    std::map<int, int> kinds() const {
        std::map<int, int> count;
        for (int i = 0; i < Matching::kPictures; ++i) ++count[m_->kindOf(i)];
        return count;
    }

    gametest::World w_;
    Matching* m_ = nullptr;
};

TEST_F(PictureMatching, DraggingToTheTwinJoinsThePairAndKeepsItsLine) {
    EXPECT_EQ(kinds(), (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}})) << "shuffled, two of each kind";
    const int a = 0, b = twinOf(0);
    dragTo(at(a), at(b), false);
    EXPECT_TRUE(m_->pairDone(m_->kindOf(a)));
    EXPECT_EQ(m_->pairsJoined(), 1);
    EXPECT_TRUE(w_.played("sfx/done_effect1"));
    EXPECT_EQ(m_->ink(1)->stampCount(), 1u) << "the line kept in the first ink surface";
    EXPECT_TRUE(m_->isFrozen());
    ASSERT_EQ(m_->liveLine()->segments().size(), 1u);
    EXPECT_EQ(m_->liveLine()->segments()[0].to, at(b)) << "drawn to the twin's centre";
    mildtest::release(w_, at(b));
    w_.seconds(1.05f);
    EXPECT_FALSE(m_->isFrozen()) << "the spin and jump over";
    EXPECT_TRUE(m_->liveLine()->segments().empty());
    EXPECT_EQ(m_->ink(1)->stampCount(), 1u);
}

TEST_F(PictureMatching, WrongPictureColoursTheLineAndLiftingDropsIt) {
    const int a = 0, wrong = otherKind(0);
    dragTo(at(a), at(wrong), false);
    EXPECT_FALSE(m_->pairDone(m_->kindOf(a)));
    w_.seconds(gametest::kFrame);
    mildtest::slide(w_, at(wrong));
    ASSERT_EQ(m_->liveLine()->segments().size(), 1u);
    EXPECT_EQ(m_->liveLine()->segments()[0].color.rgb(), Matching::kindColour(m_->kindOf(wrong)))
        << "the wrong picture's own colour";
    mildtest::slide(w_, at(a) + Vec2{0, 150});
    mildtest::slide(w_, at(a) + Vec2{0, 151});
    EXPECT_EQ(m_->liveLine()->segments()[0].color.rgb(), Matching::kindColour(m_->kindOf(a)));
    // Back over the start picture is no twin.
    mildtest::slide(w_, at(a));
    EXPECT_EQ(m_->pairsJoined(), 0);
    mildtest::release(w_, at(a));
    EXPECT_FALSE(m_->dragging());
    EXPECT_TRUE(m_->liveLine()->segments().empty());
}

TEST_F(PictureMatching, JoinedPictureCannotStartALine) {
    const int a = 0, b = twinOf(0);
    dragTo(at(a), at(b));
    w_.seconds(1.05f);
    mildtest::press(w_, at(a));
    EXPECT_FALSE(m_->dragging());
    mildtest::release(w_, at(a));
}

TEST_F(PictureMatching, TwoBoardsSetTheColourMarkAndReturnToTheExamination) {
    joinBoard();
    EXPECT_EQ(m_->boards(), 1);
    EXPECT_EQ(m_->ink(4)->stampCount(), 1u);
    w_.seconds(Matching::kBoardEndSeconds);
    EXPECT_EQ(m_->ink(1)->stampCount(), 0u) << "the board's lines wiped";
    EXPECT_LT(m_->homeButton()->position().x, 0) << "Home slid off the left edge";
    w_.seconds(Matching::kNextBoardSeconds - Matching::kBoardEndSeconds + 0.3f);
    EXPECT_EQ(kinds(), (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_FALSE(m_->isFrozen());
    joinBoard();
    EXPECT_EQ(CustomVar::ItemDone[2], 1);
    EXPECT_TRUE(w_.until("SceneRabunRingan1HalamanUtama", 3));
}

TEST_F(PictureMatching, BackKeyLeadsToTheRosterAfterTheFirstBoard) {
    joinBoard();
    w_.seconds(Matching::kNextBoardSeconds + 0.3f);
    w_.back();
    EXPECT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[2], 0);
}

}  // namespace
