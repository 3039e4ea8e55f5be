// The registry's rows. Each row's factory names the class itself, so a misspelt or missing scene
// fails the build.
#include "scenes/TreatmentRegistry.h"

#include <array>
#include <optional>
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/log.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"
#include "scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h"
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisual.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaB.h"
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
#include "scenes/treatments/shortsight/SceneRabunRingan7Lensa.h"
#include "scenes/treatments/shortsight/SceneRabunRingan8PilihFrame.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"

namespace {

// Turns a complaint code, a treatment or a destination into a newly made scene by looking it up in
// two constant tables. A complaint code is first checked and turned into a treatment, whose value
// then gives the row's index directly. A destination is either answered by a fixed scene or
// searched for among the sub-test rows, with a random draw when several rows share it. The lookup
// by index depends on the row order, which is checked while compiling. Nothing here keeps state
// between calls.
constexpr OpeningLine kIrritationLine{"sfx/irritation_his", "sfx/irritation_her", "sfx/irritation_his", 3.0f};
// Differs from the irritation line in its wait alone: 3.5 instead of 3.0.
constexpr OpeningLine kDischargeLine{"sfx/irritation_his", "sfx/irritation_her", "sfx/irritation_his", 3.5f};
// Shared by the four treatments that open with the examination; changing a voice or the wait here
// changes the four of them.
constexpr OpeningLine kExaminationLine{"sfx/help", "sfx/mengobati_her", "sfx/mengobati_his", 4.0f};

// In complaint order: row i is complaint i + 1.
constexpr std::array<MainSceneRow, kComplaints> kMainScenes{{
    {Treatment::Mild, "SceneRabunRingan1HalamanUtama", SceneRabunRingan1HalamanUtama::scene, kExaminationLine},
    {Treatment::Severe, "SceneRabunBerat1HalamanUtama", SceneRabunBerat1HalamanUtama::scene, kExaminationLine},
    {Treatment::Irritation, "SceneIritasi1HalamanUtama", SceneIritasi1HalamanUtama::scene, kIrritationLine},
    {Treatment::Discharge, "Belek1HalamanUtama", Belek1HalamanUtama::scene, kDischargeLine},
    {Treatment::Squint, "SceneJuling1HalamanUtama", SceneJuling1HalamanUtama::scene, kExaminationLine},
    {Treatment::LazyEye, "ScenemataMalas1HalamanUtama", ScenemataMalas1HalamanUtama::scene, kExaminationLine},
}};

// Compares each row's treatment value with its index plus one. If Mild and Severe changed places,
// row 0 would give 2 instead of 1 and the assertion below would stop the build.
constexpr bool inComplaintOrder() {
    for (size_t i = 0; i < kMainScenes.size(); ++i) {
        if (complaintOf(kMainScenes[i].treatment) != int(i) + 1) return false;
    }
    return true;
}
static_assert(inComplaintOrder(), "kMainScenes: row i is complaint i + 1");

// Rows that share a destination must number their picks 1, 2 and so on without a gap, because
// openDestination counts the rows and draws a number up to that count. The order of rows does not
// matter, as both destination and pick are compared. Rows that leave out the last field get a null
// makeFrom.
constexpr SubTestRow kSubTests[] = {
    {Destination::FocusTest, 1, Treatment::Squint, "SceneJuling3TesFokus", SceneJuling3TesFokus::scene},
    {Destination::AccuracyGame, 1, Treatment::LazyEye, "SceneMataMalasKetelitian", SceneMataMalasKetelitian::scene},
    {Destination::EyeMuscle, 1, Treatment::Severe, "SceneRabunBerat3TestOtotMata", SceneRabunBerat3TestOtotMata::scene},
    {Destination::Acuity, 1, Treatment::Severe, "SceneRabunBerat4TesKetajamanMata",
     SceneRabunBerat4TesKetajamanMata::scene},
    {Destination::SnellenChart, 1, Treatment::Mild, "SceneRabunRingan2KartuSnelen",
     SceneRabunRingan2KartuSnelen::scene},
    {Destination::VisionCheck, 1, Treatment::Mild, "SceneRabunRingan3PeriksaVisualA",
     SceneRabunRingan3PeriksaVisual::sceneA},
    {Destination::VisionCheck, 2, Treatment::Mild, "SceneRabunRingan3PeriksaVisualB",
     SceneRabunRingan3PeriksaVisual::sceneB},
    {Destination::ColourTest, 1, Treatment::Mild, "SceneRabunRingan5TesWarnaA", SceneRabunRingan5TesWarnaA::scene},
    {Destination::ColourTest, 2, Treatment::Mild, "SceneRabunRingan5TesWarnaB", SceneRabunRingan5TesWarnaB::scene},
    // Shared by both short sights: back to the examination that opened them.
    {Destination::LensFitting, 1, Treatment::Mild, "SceneRabunRingan7Lensa", SceneRabunRingan7Lensa::scene,
     SceneRabunRingan7Lensa::sceneFrom},
    {Destination::FrameChoice, 1, Treatment::Mild, "SceneRabunRingan8PilihFrame", SceneRabunRingan8PilihFrame::scene,
     SceneRabunRingan8PilihFrame::sceneFrom},
};

}  // namespace

// The span views a table with static storage, so it and references to its rows stay valid for the
// whole run.
std::span<const MainSceneRow> mainScenes() { return kMainScenes; }
std::span<const SubTestRow> subTests() { return kSubTests; }

// Squint has code 5 and so reads row 4. There is no range check here: a raw number has to pass
// through treatmentOf first, as sceneForComplaint does.
const MainSceneRow& mainSceneOf(Treatment t) { return kMainScenes[size_t(complaintOf(t) - 1)]; }

lantern::ScenePtr openRow(const MainSceneRow& row) { return row.make(); }

lantern::ScenePtr openRow(const SubTestRow& row) { return row.make(); }

lantern::ScenePtr sceneForComplaint(int complaint) {
    // An empty optional means the code is outside 1 to 6; 0 or 7, for example, skips this return
    // and ends at the roster, so the caller still has a scene to show.
    if (auto t = treatmentOf(complaint)) return openRow(mainSceneOf(*t));
    lantern::logLine("main", "no treatment for complaint " + std::to_string(complaint) + ", back to the roster");
    return SceneDaftarPasien::scene();
}

lantern::ScenePtr sceneForTreatment(Treatment t) { return openRow(mainSceneOf(t)); }

namespace {

// Handles the destinations that have no sub-test row first, then picks among the rows. A null
// result means there is no scene to open, so callers have to check for it.
lantern::ScenePtr openDestination(Destination d, std::optional<Treatment> from) {
    switch (d) {
        case Destination::None: return nullptr;
        case Destination::Roster: return SceneDaftarPasien::scene();
        case Destination::History: return SceneRiwayatPasien::scene();
        default: break;
    }
    int rows = 0;
    // Each comparison adds 0 or 1: ColourTest counts 2 rows, FocusTest counts 1 and so skips the
    // draw.
    for (const SubTestRow& r : kSubTests) rows += r.destination == d;
    // Two rows share the vision check and the colour test: 1 the first, 2 the second.
    const int pick = rows > 1 ? GlobalVar::getRandom(1, rows) : 1;
    // The second pass finds the row whose pick was drawn. With two VisionCheck rows, a draw of 2
    // passes over the sceneA row and opens sceneB.
    for (const SubTestRow& r : kSubTests) {
        if (r.destination != d || r.pick != pick) continue;
        // Both conditions are needed: the caller named its treatment and the row can use it.
        // LensFitting from Severe is made with Severe, while FocusTest from Squint has no makeFrom
        // and uses its plain factory.
        return from && r.makeFrom ? r.makeFrom(*from) : openRow(r);
    }
    // Reached when a destination has no row: the count is 0, pick stays 1 and nothing matches. The
    // log line tells this null apart from the one for None.
    lantern::logLine("main", "no sub-test for destination " + std::to_string(int(d)));
    return nullptr;
}

}  // namespace

lantern::ScenePtr sceneFor(Destination d) { return openDestination(d, std::nullopt); }

// Passing the treatment matters for LensFitting and FrameChoice, whose rows have a makeFrom; for
// other destinations the result is chosen as in the overload without it.
lantern::ScenePtr sceneFor(Destination d, Treatment from) { return openDestination(d, from); }
