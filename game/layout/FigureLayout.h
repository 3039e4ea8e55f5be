// Where the patient figure stands and how its face is put together: read by the treatment scenes
// and by the asset generator's figure sheets, so both draw the same patient. Plain data only.
#pragma once

#include <array>

#include "lantern/geometry.h"

// Where the face parts sit on the body, in the body's own coordinates, for patient p = 1 to 6.
struct PatientPlacement {
    lantern::Vec2 mouth;
    lantern::Vec2 eyeA;  // the eye on the left of the screen
    lantern::Vec2 eyeB;
    lantern::Vec2 eyelidA;  // inside the eyelid's parent (an eye or a redness overlay)
    lantern::Vec2 eyelidB;
    float pupilOffset;  // d: pupil A sits d right of eye A's centre, pupil B d left of eye B's
};

inline constexpr std::array<PatientPlacement, 6> kPatientPlacements{{
    {{433, 250}, {310, 386}, {531, 384}, {45, 123}, {70, 124}, 5},   // 1 Ali
    {{402, 358}, {295, 515}, {498, 516}, {35, 110}, {62, 115}, 10},  // 2 Cemanis
    {{395, 302}, {290, 449}, {492, 448}, {68, 133}, {75, 133}, 5},   // 3 Dika
    {{390, 347}, {277, 505}, {503, 506}, {60, 112}, {65, 112}, 10},  // 4 Mila
    {{403, 250}, {280, 403}, {492, 403}, {60, 135}, {75, 134}, 5},   // 5 Tito
    {{396, 361}, {269, 515}, {515, 513}, {74, 93}, {76, 98}, 15},    // 6 Shinta
}};

// Body y by patient (index p - 1), applied by the opening.
using BodyHeights = std::array<float, 6>;
inline constexpr BodyHeights kBodyHeightsDischarge{420, 300, 360, 300, 390, 300};    // discharge, irritation
inline constexpr BodyHeights kBodyHeightsExamination{420, 320, 385, 320, 420, 320};  // squint, lazy eye

// The body as built (design), its scale, and the shift every patient but Ali gets in the opening.
inline constexpr lantern::Vec2 kFigureBodyDesign{458, 420};
inline constexpr float kFigureBodyScale = 0.85f;
inline constexpr float kFigurePatientShift = 25;
