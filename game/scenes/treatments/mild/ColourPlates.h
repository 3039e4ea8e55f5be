// The colour plates' table: per plate the checkpoints of each stroke in order (design points,
// x shifted by the margin), the guide line shown for it and where, and the answer overlay's place.
// The generated plate, overlay and guide-line art is drawn along these same paths.
#pragma once

#include <array>
#include <span>

#include "lantern/geometry.h"

namespace colourplates {

inline constexpr int kPlates = 9;
inline constexpr int kCheckpoints = 15;
inline constexpr int kGuideLines = 12;
inline constexpr lantern::Vec2 kPlateAt{512, 298};  // design

struct Stroke {
    std::span<const lantern::Vec2> checkpoints;
    int line;                  // guide line 1..12
    lantern::Vec2 lineOffset;  // from the plate's position
    float lineScale;
    int hideLine;  // a guide line hidden when this stroke is shown (0: none)
};

struct Plate {
    Stroke first;
    Stroke second;   // checkpoints empty for one-stroke digits
    float overlayX;  // design, y as the plate
};

namespace detail {
using P = lantern::Vec2;
inline constexpr P k1[] = {{512, 430}, {512, 290}, {512, 130}};
inline constexpr P k2[] = {{460, 390}, {490, 430}, {550, 440}, {590, 390}, {570, 330},
                           {530, 270}, {490, 220}, {460, 150}, {520, 150}, {580, 150}};
inline constexpr P k3[] = {{470, 410}, {510, 460}, {560, 440}, {580, 370}, {540, 310},
                           {575, 260}, {575, 190}, {530, 150}, {460, 180}};
inline constexpr P k4a[] = {{525, 430}, {485, 360}, {450, 290}, {430, 220}, {510, 220}, {570, 220}};
inline constexpr P k4b[] = {{550, 430}, {550, 370}, {550, 310}, {550, 250}, {550, 190}, {550, 130}};
inline constexpr P k5a[] = {{465, 450}, {465, 390}, {465, 330}, {515, 345}, {565, 330},
                            {575, 265}, {575, 200}, {545, 150}, {495, 150}, {465, 180}};
inline constexpr P k5b[] = {{490, 450}, {540, 450}, {590, 450}};
inline constexpr P k6[] = {{570, 410}, {520, 450}, {470, 420}, {460, 360}, {460, 300}, {460, 240}, {460, 180},
                           {510, 140}, {560, 155}, {575, 200}, {575, 250}, {550, 310}, {490, 310}};
inline constexpr P k7[] = {{460, 435}, {520, 435}, {580, 435}, {565, 375},
                           {555, 315}, {540, 255}, {525, 200}, {510, 150}};
inline constexpr P k8[] = {{470, 270}, {450, 230}, {460, 165}, {510, 135}, {575, 165}, {595, 220},
                           {565, 270}, {465, 330}, {455, 400}, {505, 470}, {575, 400}, {565, 350}};
inline constexpr P k9a[] = {{545, 450}, {505, 460}, {455, 425}, {455, 360}, {455, 300}, {500, 280}, {555, 290}};
inline constexpr P k9b[] = {{560, 425}, {565, 365}, {570, 300}, {565, 230}, {550, 170}, {510, 145}, {460, 180}};
}  // namespace detail

inline constexpr std::array<Plate, kPlates> kTable{{
    {{detail::k1, 1, {-15, -5}, 0.9f, 0}, {}, 512},
    {{detail::k2, 2, {10, -5}, 1, 0}, {}, 512},
    {{detail::k3, 3, {10, -5}, 1, 0}, {}, 512},
    {{detail::k4a, 4, {10, 35}, 1, 0}, {detail::k4b, 5, {38, 0}, 0.9f, 4}, 512},
    {{detail::k5a, 6, {0, -5}, 0.95f, 0}, {detail::k5b, 7, {35, 150}, 0.95f, 6}, 512},
    {{detail::k6, 8, {8, -5}, 0.95f, 0}, {}, 522},
    {{detail::k7, 9, {0, -5}, 0.9f, 0}, {}, 517},
    {{detail::k8, 10, {0, -5}, 0.9f, 0}, {}, 517},
    {{detail::k9a, 11, {-13, 65}, 0.96f, 0}, {detail::k9b, 12, {-5, -17}, 0.96f, 0}, 517},
}};

inline const Plate& plate(int n) { return kTable[size_t(n - 1)]; }
inline bool hasSecondStroke(int n) { return !plate(n).second.checkpoints.empty(); }

}  // namespace colourplates
