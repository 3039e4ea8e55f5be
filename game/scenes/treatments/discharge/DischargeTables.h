// The eye-discharge treatment's data: its five tools, the face germs and discharge globs, and
// what each operation view holds.
#pragma once

#include <array>

#include "lantern/geometry.h"
#include "scenes/treatments/shared/Placed.h"

namespace discharge {

struct ToolRow {
    const char* icon;
    const char* carried;  // "" for the tissue: its icon stays, a separate image follows the finger
    lantern::Vec2 home;   // design
    lantern::Vec2 tick;   // design
    bool usableAtStart;
};

enum ToolIndex { kPipette = 0, kTissue, kMagnifier, kLaser, kTweezers, kToolCount };

inline constexpr std::array<ToolRow, kToolCount> kTools{{
    {"IconPipet1.png", "AlatPipet1.png", {225, 56}, {238, 62}, true},
    {"IconTisu.png", "", {357, 84}, {358, 62}, true},
    {"IconLup.png", "Lup.png", {495, 53}, {511, 62}, false},
    {"IconLaser.png", "Belek4Operasi/AlatLaser.png", {631, 56}, {637, 62}, false},
    {"IconPinset.png", "SceneIritasi3_Operasi/AlatPinset1.png", {763, 47}, {746, 62}, false},
}};

// Face germs 0 to 4 on eye A, 5 to 9 on eye B, in the eye's coordinates.
inline constexpr int kFaceGerms = 10;
inline constexpr std::array<Placed, kFaceGerms> kFaceGermPlaces{{
    {{80, 20}, 0},
    {{27, 38}, 49},
    {{14, 110}, 98},
    {{70, 130}, 170},
    {{100, 75}, 262},
    {{70, 20}, 0},
    {{18, 38}, 64},
    {{18, 115}, 114},
    {{70, 130}, 170},
    {{100, 75}, 262},
}};
inline constexpr float kFaceGermScale = 0.35f;

// Globs 0 to 2 on eye A, 3 and 4 on eye B: base position plus the patient's shift.
struct GlobRow {
    const char* image;
    lantern::Vec2 base;
    float rotation;
};
inline constexpr int kGlobs = 5;
inline constexpr int kGlobsOnA = 3;
inline constexpr std::array<GlobRow, kGlobs> kGlobRows{{
    {"Belek3BersihkanBelek/Belek1.png", {384, 320}, 0},
    {"Belek3BersihkanBelek/Belek2.png", {408, 298}, 0},
    {"Belek3BersihkanBelek/Belek3.png", {437, 313}, 0},
    {"Belek3BersihkanBelek/Belek1a.png", {432, 324}, 10},
    {"Belek3BersihkanBelek/Belek3a.png", {391, 305}, 50},
}};
inline constexpr float kShintaLastGlobRotation = 40;
inline constexpr std::array<lantern::Vec2, 6> kGlobShift{
    {{-345, -290}, {-350, -297}, {-327, -295}, {-333, -298}, {-330, -300}, {-315, -300}}};

inline constexpr int kFullStrength = 255;
inline constexpr int kWipeStep = 2;
// Below this a glob counts as wiped (half its strength: what is left looks clean to a child; it
// was 99, which left a faint smudge at 40 %); it then fades out.
inline constexpr int kWipedBelow = 128;
inline constexpr float kWipedFadeSeconds = 0.3f;

// The operation views' contents, in the view's own coordinates; [0] the left view, [1] the right.
inline constexpr int kSlots = 5;
inline constexpr std::array<std::array<Placed, kSlots>, 2> kStones{{
    {{{{361, 291}, 43}, {{326, 433}, 315}, {{403, 510}, 351}, {{515, 457}, 230}, {{491, 327}, 131}}},
    {{{{95, 326}, 39}, {{268, 315}, 8}, {{303, 445}, 106}, {{209, 510}, 356}, {{96, 455}, 247}}},
}};
inline constexpr std::array<std::array<Placed, kSlots>, 2> kViewGerms{{
    {{{{468, 285}, -5}, {{326, 374}, 90}, {{450, 504}, 181}, {{545, 362}, 270}, {{355, 475}, 135}}},
    {{{{295, 392}, 270}, {{256, 486}, 225}, {{142, 488}, 135}, {{93, 398}, 90}, {{144, 289}, 30}}},
}};

inline constexpr int kAlive = 1;  // tags of germs and globs
inline constexpr int kGone = 2;

}  // namespace discharge
