// The accuracy game played headless: the matching icon dragged onto its silhouette's drop square
// snaps in and shows the coloured fruit; anything else pops home; six questions set the done
// mark and lead back to the examination 2 s later, Home in those 2 s to the roster.
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "lazyeye_test_support.h"
#include "scenes/treatments/lazyeye/FruitQuiz.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "treatment_test_support.h"

namespace {

using lazyeyetest::centreOf;
using lazyeyetest::drag;
using lazyeyetest::fruitShownBy;
using lazyeyetest::Game;

// Plays the real game scene in a test world by sending touches and frames, then compares what the
// sprites show with what the game reports. The fixture starts a game with its first silhouettes in
// place, and the tests go on from there. Time passes through the world's frames and seconds;
// results come from the game's accessors, the counts of played sounds and the marks in
// CustomVar::ItemDone. Those marks are global, so a game has to be started afresh before a test
// relies on them.
class AccuracyGame : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        treatmenttest::loadGamePacks();
        treatmenttest::freshVisit(4);
        // Mark 0 is the examination's torch step. It is set after the fresh visit and before the
        // scene starts, so the game is built with that step done and its own mark, ItemDone[1], is
        // the one to watch.
        CustomVar::ItemDone[0] = 1;
        game_ = treatmenttest::start<Game>(w_);
        ASSERT_NE(game_, nullptr);
        w_.seconds(0.3f);  // the first silhouettes in place
    }
    lantern::Sprite* silhouette(int side) const {
        return side == Game::kLeft ? game_->leftSilhouette() : game_->rightSilhouette();
    }
    lantern::Sprite* reveal(int side) const { return side == Game::kLeft ? game_->leftReveal() : game_->rightReveal(); }
    // A comparison adds 1 for a particle system and 0 for another node. The count covers direct
    // children of the game, not nodes deeper in the tree.
    int sparkles() const {
        int n = 0;
        for (const auto& c : game_->children()) n += dynamic_cast<lantern::ParticleSystem*>(c.get()) != nullptr;
        return n;
    }

    // A test that calls SetUp again keeps this same world, so sound counts are compared with a
    // count taken beforehand.
    gametest::World w_;
    // Set again by each SetUp, so loops that restart the game must read sprites and answers from
    // it afterwards.
    Game* game_ = nullptr;
};

TEST_F(AccuracyGame, FirstQuestionPlayableAtOnceWithTwoDifferentFruits) {
    EXPECT_FALSE(game_->isFrozen());
    EXPECT_EQ(game_->question(), 1);
    const int left = fruitShownBy(game_->leftSilhouette());
    const int right = fruitShownBy(game_->rightSilhouette());
    // The fruit is read from the image and the answer from the game, so a silhouette that differs
    // from what the game accepts is caught.
    EXPECT_EQ(left, game_->leftAnswer());
    EXPECT_EQ(right, game_->rightAnswer());
    EXPECT_NE(left, right);
    // The silhouette is the coloured fruit image tinted black, which is why fruitShownBy can tell
    // the fruit by image name.
    EXPECT_EQ(game_->leftSilhouette()->color(), (lantern::Color3B{0, 0, 0}));
    EXPECT_EQ(game_->rightSilhouette()->color(), (lantern::Color3B{0, 0, 0}));
    EXPECT_FALSE(game_->leftReveal()->isVisible());
    for (int i = 0; i < fruitquiz::kFruits; ++i) {
        const fruitquiz::Fruit& f = fruitquiz::kFruitList[size_t(i)];
        EXPECT_EQ(game_->icon(i)->imageName(), f.icon);
        EXPECT_EQ(game_->iconHome(i), GlobalVar::design(f.iconAt.x, f.iconAt.y));
    }
}

// A drop that does not match: the icon follows the finger, then pops home in 0.5 s, unsolved.
TEST_F(AccuracyGame, IconsThatDoNotMatchPopHome) {
    enum class Drop { WrongFruit, OffTheDropSquare, SolvedSide, FarAway };
    struct Case {
        const char* name;
        Drop drop;
    };
    const Case cases[] = {
        {"a wrong fruit on the silhouette", Drop::WrongFruit},
        {"the right fruit on the silhouette, below and left of the drop square", Drop::OffTheDropSquare},
        {"the right fruit again on a solved side", Drop::SolvedSide},
        {"the right fruit dropped far from it", Drop::FarAway}};
    for (const Case& c : cases) {
        // Starts a new game for the case, so the match made in the SolvedSide case cannot leak
        // into the next one.
        SetUp();
        const int side = Game::kLeft;
        const int answer = game_->leftAnswer();
        int fruit = answer;
        lantern::Vec2 to = silhouette(side)->position();
        switch (c.drop) {
            case Drop::WrongFruit:
                // Takes the lowest fruit that answers neither side. With answers 0 and 1 it stops
                // at 2, and two different answers can never push it further than that.
                fruit = 0;
                while (fruit == answer || fruit == game_->rightAnswer()) ++fruit;
                break;
            case Drop::OffTheDropSquare:
                // Still over the 140-point fruit, but the icon's box stays left of the square.
                to = to + lantern::Vec2(-60, -60);
                break;
            case Drop::SolvedSide:
                // Solves the left side first, then lets the icon fly, go home and regrow, so that
                // the same icon can be picked up a second time.
                drag(w_, centreOf(game_->icon(answer)), to);
                w_.seconds(0.6f);
                // An answer of -1 marks a side as solved.
                ASSERT_EQ(game_->leftAnswer(), -1) << c.name;
                break;
            case Drop::FarAway: to = {900, 650}; break;
        }
        // In the SolvedSide case one match has already sounded, so the check below is for no
        // further one.
        const int matchesBefore = w_.timesPlayed("sfx/done_effect1");
        lantern::Sprite* icon = game_->icon(fruit);
        w_.stage().touchDown(centreOf(icon));
        w_.stage().frame(gametest::kFrame);
        EXPECT_EQ(icon->localZOrder(), Game::kDraggedZ) << c.name;
        for (int i = 1; i <= 30; ++i) {
            // Each move covers i/30 of the distance still left, measured from where the icon is
            // now. The last one, with i = 30, covers the whole rest and ends on the target.
            w_.stage().touchMove(centreOf(icon) + (to - centreOf(icon)) * (float(i) / 30));
            w_.stage().frame(gametest::kFrame);
        }
        EXPECT_EQ(icon->position(), to) << c.name << ": follows the finger";
        w_.stage().touchUp(to);
        w_.stage().frame(gametest::kFrame);
        // One frame after the lift the icon is already back: it jumps home and grows there instead
        // of gliding across the screen.
        EXPECT_EQ(icon->position(), game_->iconHome(fruit)) << c.name;
        EXPECT_LT(icon->scale(), 0.5f) << c.name << ": pops from scale 0";
        EXPECT_EQ(icon->localZOrder(), 0) << c.name;
        w_.seconds(0.5f);
        EXPECT_FLOAT_EQ(icon->scale(), 1) << c.name;
        EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), matchesBefore) << c.name;
        EXPECT_EQ(game_->question(), 1) << c.name;
        EXPECT_GE(game_->rightAnswer(), 0) << c.name;
        // In the SolvedSide case the left answer is already -1, so it can no longer equal the
        // fruit noted at the start.
        if (c.drop != Drop::SolvedSide) {
            EXPECT_EQ(game_->leftAnswer(), answer) << c.name;
        }
    }
}

TEST_F(AccuracyGame, TheRightIconSnapsInBeforeTheFingerLiftsAndRevealsTheFruit) {
    for (int side : {Game::kLeft, Game::kRight}) {
        const int fruit = side == Game::kLeft ? game_->leftAnswer() : game_->rightAnswer();
        lantern::Sprite* icon = game_->icon(fruit);
        const lantern::Vec2 spot = silhouette(side)->position();
        w_.stage().touchDown(centreOf(icon));
        w_.stage().frame(gametest::kFrame);
        // Both sides are solved in one game, so the counts add up: side + 1 expects 1 for the left
        // and 2 for the right, which relies on kLeft being 0 and kRight 1.
        EXPECT_EQ(w_.timesPlayed("sfx/drag"), side + 1);
        w_.stage().touchMove(spot + lantern::Vec2(20, 20));  // over the drop square
        w_.stage().frame(gametest::kFrame);
        // No touchUp has been sent yet, so the game itself must have let go of the icon when it
        // reached the square.
        EXPECT_EQ(game_->draggedIcon(), -1) << "matched while still held";
        w_.seconds(0.15f);  // the flight onto the silhouette
        EXPECT_EQ(w_.timesPlayed("sfx/done_effect1"), side + 1);
        // One burst is expected in the second round too, so the left side's sparkles must have
        // been removed by then.
        EXPECT_EQ(sparkles(), 1);
        EXPECT_TRUE(reveal(side)->isVisible());
        EXPECT_EQ(reveal(side)->imageName(), fruitquiz::kFruitList[size_t(fruit)].image);
        EXPECT_EQ(reveal(side)->localZOrder(), 1);
        EXPECT_EQ(icon->position(), game_->iconHome(fruit)) << "home again, regrowing";
        w_.seconds(0.25f);
        EXPECT_FLOAT_EQ(reveal(side)->scale(), 1) << "the coloured fruit over the silhouette";
        // The finger is still down from the snap. Moving it on shows that the released icon does
        // not attach itself to the finger again.
        w_.stage().touchMove(spot + lantern::Vec2(200, 0));  // the finger goes on: nothing follows
        w_.stage().touchUp(spot + lantern::Vec2(200, 0));
        w_.seconds(0.2f);
        EXPECT_EQ(icon->position(), game_->iconHome(fruit));
        EXPECT_FLOAT_EQ(icon->scale(), 1);
    }
    // With the two waits above this makes 0.25 + 0.2 + 0.1 = 0.55 s since the second match was
    // heard, just past the 0.5 s swap delay.
    w_.seconds(0.1f);
    EXPECT_EQ(game_->question(), 2) << "0.5 s after the second match";
    EXPECT_TRUE(game_->isFrozen()) << "the new question's first 0.5 s";
    w_.seconds(0.4f);
    EXPECT_FALSE(game_->isFrozen());
    // Either a hidden fruit or one shrunk to scale 0 will do.
    EXPECT_FALSE(reveal(Game::kLeft)->isVisible() && reveal(Game::kLeft)->scale() > 0) << "the fruits shrink away";
}

TEST_F(AccuracyGame, SixQuestionsSetTheMarkAndReturnOnceTheCheerHasPlayed) {
    int matches = 0;
    for (int q = 1; q <= fruitquiz::kQuestions; ++q) {
        ASSERT_EQ(game_->question(), q);
        EXPECT_NE(fruitShownBy(game_->leftSilhouette()), fruitShownBy(game_->rightSilhouette())) << "question " << q;
        // Read before each question is solved, so a mark set as early as the fifth question would
        // fail here.
        EXPECT_EQ(CustomVar::ItemDone[1], 0) << "question " << q;
        const int before = w_.timesPlayed("sfx/done_effect1");
        lazyeyetest::solveQuestion(w_, game_);
        matches += w_.timesPlayed("sfx/done_effect1") - before;
    }
    // Two sides in each of six questions: 6 x 2 = 12.
    EXPECT_EQ(matches, 12);
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
    EXPECT_EQ(game_->destination(), Game::kToExamination);
    EXPECT_EQ(w_.timesPlayed("sfx/done_effect2"), 1);
    // solveQuestion has already waited 1.2 s, so the checks below run about 1.7 s after the last
    // lift, still inside the 2 s closing wait.
    w_.seconds(0.5f);
    EXPECT_EQ(w_.timesPlayed("sfx/voices_id/chara_yeah4"), 1) << "the kudos 1 s after";
    EXPECT_EQ(w_.sceneName(), "SceneMataMalasKetelitian") << "closing waits at least 2 s";
    // And for the cheer: at least 2 s, until it has ended.
    const float closeAt = cheer::closingDelay(Game::kClosingDelay, cheer::sDoneSeconds(4));
    ASSERT_TRUE(w_.until("ScenemataMalas1HalamanUtama", closeAt));
}

TEST_F(AccuracyGame, HomeAfterTheLastMatchGoesToTheRosterMarked) {
    for (int q = 1; q <= fruitquiz::kQuestions; ++q) lazyeyetest::solveQuestion(w_, game_);
    ASSERT_EQ(CustomVar::ItemDone[1], 1);
    // The input lock must be off during the closing wait, or the tap on Home would be lost.
    EXPECT_FALSE(game_->isFrozen());
    // About 1.2 s of the 2 s wait has gone by now. A longer pause here would let the examination
    // open before the tap.
    w_.tap(centreOf(game_->homeButton()));
    EXPECT_EQ(w_.timesPlayed("sfx/touch"), 1);
    ASSERT_TRUE(w_.until("SceneDaftarPasien", 1));
    EXPECT_EQ(CustomVar::ItemDone[1], 1);
}

TEST_F(AccuracyGame, HomeOrBackDuringTheGameLeaveTheStepUndone) {
    for (bool useBack : {false, true}) {
        SetUp();
        // Leaves in the middle of the game with one question solved, so partial progress must not
        // count as done.
        lazyeyetest::solveQuestion(w_, game_);
        if (useBack) {
            w_.back();
        } else {
            w_.tap(centreOf(game_->homeButton()));
        }
        ASSERT_TRUE(w_.until("SceneDaftarPasien", 1)) << (useBack ? "back" : "home");
        EXPECT_EQ(CustomVar::ItemDone[1], 0);
    }
}

TEST(FruitQuiz, APairNeverShowsTheSameFruitAndEveryFruitComesUp) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const auto [left, right] = fruitquiz::drawPair();
        ASSERT_NE(left, right);
        ASSERT_GE(left, 0);
        ASSERT_LT(right, fruitquiz::kFruits);
        seen.insert(left);
        seen.insert(right);
    }
    // The set drops repeats, so its size reaches kFruits only when that many different fruits were
    // drawn.
    EXPECT_EQ(seen.size(), size_t(fruitquiz::kFruits));
}

}  // namespace
