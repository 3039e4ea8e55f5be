// The patient roster's layout (design coordinates): read by the roster scene and by the asset
// generator's roster sheet. Plain data only.
#pragma once

#include <array>

#include "lantern/geometry.h"

inline constexpr lantern::Vec2 kRosterBackdrop{512, 384};
inline constexpr lantern::Vec2 kRosterPanel{512, 317.5f};
// Grid positions of the six cards, by patient index.
inline constexpr std::array<lantern::Vec2, 6> kRosterGrid{
    {{227, 405}, {505, 405}, {797, 405}, {227, 195}, {505, 195}, {797, 195}}};
// Row slots for the first, second and third patient of the day.
inline constexpr std::array<lantern::Vec2, 3> kRosterRowSlots{{{227, 305}, {505, 305}, {797, 305}}};
// The title and the date share the panel's top row; set apart so that neither runs into the
// other in either language.
inline constexpr lantern::Vec2 kRosterTitle{380, 542};
inline constexpr lantern::Vec2 kRosterDate{740, 542};
inline constexpr lantern::Vec2 kRosterClose{965, 600};
