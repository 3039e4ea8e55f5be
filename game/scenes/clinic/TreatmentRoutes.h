// Where a treatment scene's destination code leads, by treatment: the routing table, and the
// scenes behind its cells (complaints and sub-tests not built yet open the placeholder).
#pragma once

#include <array>

#include "lantern/scene.h"
#include "scenes/clinic/TreatmentFrame.h"

enum class Destination {
    None,
    Roster,        // SceneDaftarPasien
    History,       // SceneRiwayatPasien
    SnellenChart,  // mild short sight, step 1
    VisionCheck,   // silhouette check or finger count, drawn 1 in 2
    ColourTest,    // colour plate drawing or picture matching, drawn 1 in 2
    EyeMuscle,     // severe short sight, step 2
    Acuity,        // severe short sight, step 3
    LensFitting,
    FrameChoice,
    AccuracyGame,  // lazy eye
};

struct RouteCell {
    Destination to = Destination::None;
    float fade = 0;  // seconds; 0 replaces at once
};

// Columns: discharge / irritation / squint, severe short sight, mild short sight, lazy eye.
enum RouteColumn { kColumnCommon, kColumnSevere, kColumnMild, kColumnLazyEye, kRouteColumns };
inline constexpr int kRouteCodes = 7;  // codes 1 to 7

inline constexpr std::array<std::array<RouteCell, kRouteColumns>, kRouteCodes> kTreatmentRoutes{{
    // 1
    {{{Destination::Roster, 0.25f}, {Destination::Roster, 0.25f}, {Destination::SnellenChart, 0},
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
    {{{Destination::History, 0.25f}, {Destination::History, 0.25f}, {Destination::History, 0.25f},
      {Destination::History, 0.25f}}},
    // 7
    {{{}, {}, {Destination::Roster, 0.25f}, {Destination::Roster, 0.25f}}},
}};

RouteColumn routeColumnOf(Treatment t);
// The cell for a code (1 to 7); an empty cell for any other code or a dash of the table.
RouteCell routeCell(Treatment t, int code);
// A new scene for a destination (a random pick for the two 1-in-2 cells); null for None.
lantern::ScenePtr sceneFor(Destination d);

// The treatment scene of complaint 1 to 6 (the placeholder where it is not built yet).
lantern::ScenePtr sceneForComplaint(int complaint);
