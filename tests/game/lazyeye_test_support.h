// Helpers for the lazy-eye tests: a finger drag one move a frame, and a question of the
// accuracy game solved as a child would, by looking at the silhouettes and dragging the icon
// that shows the same fruit.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "lantern/sprite.h"
#include "scenes/treatments/lazyeye/FruitQuiz.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "treatment_test_support.h"

namespace lazyeyetest {

using Game = SceneMataMalasKetelitian;

// Down at `from`, a move every frame along the line to `to` for `seconds`, up at `to`.
inline void drag(gametest::World& w, lantern::Vec2 from, lantern::Vec2 to, float seconds = 0.5f) {
    w.stage().touchDown(from);
    w.stage().frame(gametest::kFrame);
    const int frames = std::max(1, int(std::lround(seconds / gametest::kFrame)));
    for (int i = 1; i <= frames; ++i) {
        w.stage().touchMove(from + (to - from) * (float(i) / float(frames)));
        w.stage().frame(gametest::kFrame);
    }
    w.stage().touchUp(to);
    w.stage().frame(gametest::kFrame);
}

// The fruit a silhouette shows, by its image; -1 for none of the list.
inline int fruitShownBy(const lantern::Sprite* silhouette) {
    for (int i = 0; i < fruitquiz::kFruits; ++i) {
        if (silhouette && silhouette->imageName() == fruitquiz::kFruitList[size_t(i)].image) return i;
    }
    return -1;
}

using treatmenttest::centreOf;

// Drags the icon of the fruit each silhouette shows onto it (left first), then waits out the
// swap to the next question.
inline void solveQuestion(gametest::World& w, Game* game) {
    for (lantern::Sprite* s : {game->leftSilhouette(), game->rightSilhouette()}) {
        const int fruit = fruitShownBy(s);
        if (fruit < 0) return;
        drag(w, centreOf(game->icon(fruit)), centreOf(s));
    }
    w.seconds(1.2f);
}

}  // namespace lazyeyetest
