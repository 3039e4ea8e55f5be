// The irritation treatment's data: its four tools, and the hairs and dirty-fluid spots of each
// operation view.
#pragma once

#include <array>
#include <string>

#include "lantern/geometry.h"
#include "scenes/treatments/shared/Placed.h"

namespace irritation {

struct ToolRow {
    const char* icon;
    const char* carried;  // "": the icon itself is carried
    lantern::Vec2 home;   // design
    int z;
    lantern::Vec2 tick;  // design
    bool usableAtStart;
};

enum ToolIndex { kPipette = 0, kMagnifier, kTweezers, kCottonBud, kToolCount };

inline constexpr std::array<ToolRow, kToolCount> kTools{{
    {"IconPipet1.png", "AlatPipet1.png", {225, 57}, 2, {238, 62}, true},
    {"IconLup.png", "Lup.png", {378, 53}, 2, {383, 62}, false},
    {"IconPinset.png", "SceneIritasi3_Operasi/AlatPinset1.png", {553, 48}, 4, {547, 62}, false},
    {"IconCottonBud1.png", "", {706, 53}, 4, {710, 62}, false},
}};

// In the view's own coordinates; [0] the left view, [1] the right.
inline constexpr int kHairs = 5;
inline constexpr std::array<std::array<Placed, kHairs>, 2> kHairPlaces{{
    {{{{539, 446}, 72}, {{424, 273}, 59}, {{336, 346}, 307}, {{340, 467}, 285}, {{435, 510}, 201}}},
    {{{{296, 350}, 64}, {{275, 468}, 125}, {{131, 486}, 144}, {{95, 383}, 251}, {{161, 282}, 20}}},
}};
inline constexpr int kSpots = 4;
inline constexpr std::array<std::array<Placed, kSpots>, 2> kSpotPlaces{{
    {{{{528, 439}, 321}, {{525, 338}, 59}, {{362, 314}, 139}, {{412, 512}, 213}}},
    {{{{263, 294}, 170}, {{294, 443}, 88}, {{182, 514}, 173}, {{103, 327}, 264}}},
}};

// k is 1 or 2.
inline std::string hairImage(int k) { return "SceneIritasi3_Operasi/Rambut" + std::to_string(k) + ".png"; }
inline std::string spotImage(int k) { return "SceneIritasi3_Operasi/CairanKotor" + std::to_string(k) + ".png"; }

inline constexpr float kPupilDrop = -10;  // every patient's pupils sit this far below the eye centre

}  // namespace irritation
