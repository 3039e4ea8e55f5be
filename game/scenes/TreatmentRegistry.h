// Every treatment screen as data: one row per complaint's main scene and one per sub-test, each
// naming its scene class and its factory. The clinic reads scenes only through these rows.
#pragma once

#include <optional>
#include <span>

#include "lantern/scene.h"

// The six treatments, valued by their complaint code (the number the history card draws).
enum class Treatment { Mild = 1, Severe = 2, Irritation = 3, Discharge = 4, Squint = 5, LazyEye = 6 };
inline constexpr int kComplaints = 6;

// The one conversion between a complaint code and its treatment.
constexpr int complaintOf(Treatment t) { return int(t); }
constexpr std::optional<Treatment> treatmentOf(int complaint) {
    if (complaint < 1 || complaint > kComplaints) return std::nullopt;
    return Treatment(complaint);
}

// Where a treatment scene may send the player besides its own main scene.
enum class Destination {
    None,
    Roster,        // SceneDaftarPasien
    History,       // SceneRiwayatPasien
    FocusTest,     // squint, opened by the machine glasses
    SnellenChart,  // mild short sight, step 1
    VisionCheck,   // silhouette check or finger count, drawn 1 in 2
    ColourTest,    // colour plate drawing or picture matching, drawn 1 in 2
    EyeMuscle,     // severe short sight, step 2
    Acuity,        // severe short sight, step 3
    LensFitting,
    FrameChoice,
    AccuracyGame,  // lazy eye
};

// A scene class's static scene(); rows hold it by reference, so every row names one.
using SceneFactory = lantern::ScenePtr();

// The spoken line of a treatment's opening, by language and the patient's sex, and the wait
// before afterOpening.
struct OpeningLine {
    const char* indonesian;
    const char* englishHer;  // patients 2, 4, 6
    const char* englishHis;  // patients 1, 3, 5
    float delay;
};

struct MainSceneRow {
    Treatment treatment;
    const char* name;  // the scene class, as its main layer's typeName
    SceneFactory& make;
    OpeningLine opening;
};

struct SubTestRow {
    Destination destination;
    int pick;             // 1, or 1 / 2 for the destinations drawn 1 in 2
    Treatment treatment;  // whose main scene the sub-test returns to (short sight: the first user)
    const char* name;
    SceneFactory& make;
    // For a sub-test several treatments open: made with the treatment that opens it, its way back.
    lantern::ScenePtr (*makeFrom)(Treatment) = nullptr;
};

std::span<const MainSceneRow> mainScenes();
std::span<const SubTestRow> subTests();

const MainSceneRow& mainSceneOf(Treatment t);
// A new scene for the row, made by its factory.
lantern::ScenePtr openRow(const MainSceneRow& row);
lantern::ScenePtr openRow(const SubTestRow& row);

// The main scene of complaint 1 to 6; any other code is logged and leads to the roster.
lantern::ScenePtr sceneForComplaint(int complaint);
lantern::ScenePtr sceneForTreatment(Treatment t);
// A new scene for a destination (a random pick where two rows share it); null for None.
lantern::ScenePtr sceneFor(Destination d);
// The same, opened from treatment `from`'s scene (a shared sub-test then returns to it).
lantern::ScenePtr sceneFor(Destination d, Treatment from);
