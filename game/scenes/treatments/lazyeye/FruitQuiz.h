// The accuracy game's fruit list (icon i matches fruit image i), its icons' places on the panel,
// and the draw of one question's two different fruits.
#pragma once

#include <array>
#include <utility>

#include "lantern/geometry.h"

namespace fruitquiz {

inline constexpr int kFruits = 5;
inline constexpr int kQuestions = 6;

struct Fruit {
    const char* icon;
    const char* image;     // the coloured fruit, and in black its silhouette
    lantern::Vec2 iconAt;  // design
};

inline constexpr std::array<Fruit, kFruits> kFruitList{{
    {"SceneMataMalasKetelitian/Icon1Apel.png", "SceneMataMalasKetelitian/Objek1Apel.png", {240, 68}},
    {"SceneMataMalasKetelitian/Icon2Jeruk.png", "SceneMataMalasKetelitian/Objek2Jeruk.png", {360, 69}},
    {"SceneMataMalasKetelitian/Icon3Mangga.png", "SceneMataMalasKetelitian/Objek3Mangga.png", {479, 57}},
    {"SceneMataMalasKetelitian/Icon4Durian.png", "SceneMataMalasKetelitian/Objek4Durian.png", {626, 68}},
    {"SceneMataMalasKetelitian/Icon5Anggur.png", "SceneMataMalasKetelitian/Objek5Anggur.png", {756, 64}},
}};

// Left and right fruit of a question: uniform 0 to 4 each, the right drawn again until it differs.
std::pair<int, int> drawPair();

}  // namespace fruitquiz
