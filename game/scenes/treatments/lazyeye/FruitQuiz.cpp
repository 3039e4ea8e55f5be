// The draw of a question's two fruits from the shared generator.
#include "scenes/treatments/lazyeye/FruitQuiz.h"

#include "core/GlobalVar.h"

namespace fruitquiz {

std::pair<int, int> drawPair() {
    const int left = GlobalVar::getRandom(0, kFruits - 1);
    int right = GlobalVar::getRandom(0, kFruits - 1);
    while (right == left) right = GlobalVar::getRandom(0, kFruits - 1);
    return {left, right};
}

}  // namespace fruitquiz
