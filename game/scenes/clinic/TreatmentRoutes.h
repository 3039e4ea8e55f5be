// Where a treatment scene's destination code leads, by treatment: the routing table. The scenes
// behind its destinations come from the treatment registry.
#pragma once

#include <array>

#include "scenes/TreatmentRegistry.h"

struct RouteCell {
    Destination to = Destination::None;
    float fade = 0;  // seconds; 0 replaces at once
};

// Columns: discharge / irritation / squint, severe short sight, mild short sight, lazy eye.
enum RouteColumn { kColumnCommon, kColumnSevere, kColumnMild, kColumnLazyEye, kRouteColumns };
inline constexpr int kRouteCodes = 7;  // codes 1 to 7

inline constexpr std::array<std::array<RouteCell, kRouteColumns>, kRouteCodes> kTreatmentRoutes{{
    // 1
    {{{Destination::Roster, 0.25f},
      {Destination::Roster, 0.25f},
      {Destination::SnellenChart, 0},
      {Destination::AccuracyGame, 0.25f}}},
    // 2
    {{{}, {Destination::EyeMuscle, 0}, {Destination::VisionCheck, 0}, {}}},
    // 3
    {{{}, {Destination::Acuity, 0}, {Destination::ColourTest, 0.5f}, {}}},
    // 4
    {{{}, {Destination::LensFitting, 0}, {Destination::LensFitting, 0}, {}}},
    // 5
    {{{}, {Destination::FrameChoice, 0}, {Destination::FrameChoice, 0}, {}}},
    // 6
    {{{Destination::History, 0.25f},
      {Destination::History, 0.25f},
      {Destination::History, 0.25f},
      {Destination::History, 0.25f}}},
    // 7
    {{{}, {}, {Destination::Roster, 0.25f}, {Destination::Roster, 0.25f}}},
}};

RouteColumn routeColumnOf(Treatment t);
// The cell for a code (1 to 7); an empty cell for any other code or a dash of the table.
RouteCell routeCell(Treatment t, int code);
