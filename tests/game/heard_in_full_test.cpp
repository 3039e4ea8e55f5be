// Every celebration is heard in full: a won sub-test closes (stopping all sounds) only after every
// sound it started has ended, by the sound files' real lengths, for every patient's cheer; and the
// result's cheer, applause and report voice follow one another without two at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "clinic_fixture.h"
#include "lazyeye_test_support.h"
#include "mild_test_support.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#include "scenes/treatments/mild/ColourPlates.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"
#include "test_treatment.h"
#include "timed_sounds.h"
#include "treatment_test_support.h"

namespace {

using clinictest::ClinicWorld;
using gametest::TimedSounds;

// Runs five sub-tests to their win, and three examinations to their result, for patients 1 to 6 in
// both languages, and judges the sounds by recorded start and end times. The table of wins gives
// each sub-test a scene to make, a function that plays it to its end and the scene it returns to.
// The first test walks that table and asks for sounds that were cut off; the second compares
// neighbouring sounds in a given order. The sound recorder, the language and the patient are set
// before each scene runs, because the expected files depend on them: patient 3 in language 1 gives
// sfx/voices_en/chara_yeah3.ogg.
std::string cheerOf(int p, int language) {
    return std::string("sfx/voices_") + (language ? "en" : "id") + "/chara_yeah" + std::to_string(p) + ".ogg";
}

// Wins the running sub-test the way its own game does at its end.
struct WinCase {
    const char* name;
    // Called once for each language and patient, so that every world runs a new scene.
    std::function<lantern::ScenePtr()> make;
    std::function<void(gametest::World&)> win;
    const char* examination;  // where it returns
};

// The win functions use this pointer unchecked, so the scene whose main layer is a T must already
// be running.
template <class T>
T* running(gametest::World& w) {
    return treatmenttest::mainLayerAs<T>(w);
}

const WinCase kWins[] = {
    {"focus test", SceneJuling3TesFokus::scene,
     [](gametest::World& w) {
         auto* s = running<SceneJuling3TesFokus>(w);
         // Both objects resting on their points: the snap's end finishes the test.
         s->rightObject()->setPosition(s->rightPoint()->position());
         s->showParticle();
     },
     "SceneJuling1HalamanUtama"},
    {"eye-muscle test", SceneRabunBerat3TestOtotMata::scene,
     [](gametest::World& w) {
         auto* s = running<SceneRabunBerat3TestOtotMata>(w);
         s->leftObject()->setPosition(s->leftTarget()->position());
         s->rightObject()->setPosition(s->rightTarget()->position());
         // Both objects are in place before either side is checked, so the first check already
         // finds the other side on its target.
         s->cekKiri();
         s->cekKanan();
     },
     "SceneRabunBerat1HalamanUtama"},
    {"acuity test", SceneRabunBerat4TesKetajamanMata::scene,
     [](gametest::World& w) {
         using Acuity = SceneRabunBerat4TesKetajamanMata;
         auto* s = running<Acuity>(w);
         for (const Acuity::Side* side : {&s->left(), &s->right()}) {
             // Each knob carried to the middle of the band and let go.
             const lantern::Vec2 from = treatmenttest::centreOf(side->slider.knob());
             const float middle = (Acuity::kBandLow + Acuity::kBandHigh) / 2;
             // Turns a value from 0 to 1 into a place on the bar: 0.5 gives the bar's own x, 0.75
             // gives half of kHalfTravel to the right of it.
             const float x = side->slider.bar()->position().x + (2 * middle - 1) * Acuity::kHalfTravel;
             w.stage().touchDown(from);
             // A frame passes after each of down, move and up, so the three do not fall into one
             // frame.
             w.seconds(gametest::kFrame);
             w.stage().touchMove({x, from.y});
             w.seconds(gametest::kFrame);
             w.stage().touchUp({x, from.y});
             w.seconds(gametest::kFrame);
         }
     },
     "SceneRabunBerat1HalamanUtama"},
    {"colour plates", SceneRabunRingan5TesWarnaA::scene,
     [](gametest::World& w) {
         using Plates = SceneRabunRingan5TesWarnaA;
         auto* plates = running<Plates>(w);
         // Each stroke traced through its checkpoints in order, a move every 5 points.
         auto traceStroke = [&] {
             // Read afresh on each call, so a second stroke follows the checkpoints the game has
             // set by then. Checkpoints count from 1, and front() below needs at least one.
             std::vector<lantern::Vec2> path;
             for (int i = 1; i <= plates->needed(); ++i) path.push_back(plates->checkpoint(i)->position());
             mildtest::press(w, path.front());
             lantern::Vec2 at = path.front();
             for (size_t k = 1; k < path.size(); ++k) {
                 const lantern::Vec2 to = path[k];
                 // The division is cut to a whole number: 23 points give 4 moves of 5.75 each. A
                 // gap under 5 points would give 0, so the minimum of 1 keeps the division below
                 // valid and still reaches the checkpoint.
                 const int steps = std::max(1, int(std::hypot(to.x - at.x, to.y - at.y) / 5));
                 for (int i = 1; i <= steps; ++i) mildtest::slide(w, at + (to - at) * (float(i) / float(steps)));
                 at = to;
             }
             mildtest::release(w, at);
         };
         for (int k = 0; k < Plates::kPlatesToDo; ++k) {
             const int n = plates->plate();
             traceStroke();
             if (colourplates::hasSecondStroke(n)) traceStroke();
             // Only the pauses between plates are waited out here. After the last plate the caller
             // does the waiting, as part of its limit for the return.
             if (k + 1 < Plates::kPlatesToDo) w.seconds(Plates::kNextPlateSeconds + 0.1f);
         }
     },
     "SceneRabunRingan1HalamanUtama"},
    {"accuracy game", SceneMataMalasKetelitian::scene,
     [](gametest::World& w) {
         auto* game = running<SceneMataMalasKetelitian>(w);
         for (int q = 1; q <= fruitquiz::kQuestions; ++q) lazyeyetest::solveQuestion(w, game);
     },
     "ScenemataMalas1HalamanUtama"},
};

// Sixty wins: 2 languages, 6 patients, 5 sub-tests. Each patient has a cheer file of their own, so
// a closing delay that suits one patient's cheer could cut another's short.
TEST(HeardInFull, AWonSubTestClosesOnlyOnceEverySoundItStartedHasEnded) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        for (int p = 1; p <= 6; ++p) {
            for (const WinCase& c : kWins) {
                const std::string what =
                    std::string(c.name) + " patient " + std::to_string(p) + (language ? " en" : " id");
                gametest::World w;
                treatmenttest::loadGamePacks();
                // Installed before the scene runs, so that the sounds of its opening are recorded
                // too.
                TimedSounds* sounds = TimedSounds::install();
                GlobalVar::language = language;
                treatmenttest::freshVisit(p);
                CustomVar::fromMenu = 1;
                w.stage().runScene(c.make());
                w.seconds(0.6f);
                c.win(w);
                // The plates wait 1.5 s before their done sounds.
                ASSERT_TRUE(
                    w.until(c.examination, SceneRabunRingan5TesWarnaA::kDoneSoundSeconds + cheer::kCloseCap + 0.5f))
                    << what;
                // Without this a sub-test that played no cheer at all would pass, since nothing
                // would have been cut off.
                EXPECT_TRUE(sounds->played(cheerOf(p, language))) << what << ": the cheer was started";
                for (const std::string& cut : sounds->cutOff()) ADD_FAILURE() << what << ": cut off " << cut;
            }
        }
    }
}

// The result's three voices in order, each starting only after the one before has ended.
void expectOneAfterAnother(const TimedSounds& sounds, const std::vector<std::string>& order, const std::string& what) {
    // These point into the recorder's own list, so no sound may be started while they are in use.
    std::vector<const TimedSounds::Played*> found;
    for (const std::string& path : order) {
        // Finds the first playing of each file; a later repeat of the same file is not looked at.
        auto it = std::find_if(sounds.timed().begin(), sounds.timed().end(),
                               [&](const TimedSounds::Played& p) { return p.path == path; });
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // case.
        ASSERT_NE(it, sounds.timed().end()) << what << ": " << path << " not played";
        // A sound with no known length would end where it starts, and the comparison below would
        // then prove next to nothing.
        EXPECT_GT(it->length, 0.5) << path;
        found.push_back(&*it);
    }
    for (size_t i = 1; i < found.size(); ++i) {
        // A cheer that starts at 1.0 and lasts 2.0 lets the applause start at 3.0 or later, less
        // kSlack.
        EXPECT_GE(found[i]->start, found[i - 1]->end() - TimedSounds::kSlack)
            << what << ": " << found[i]->path << " starts at " << found[i]->start << " while " << found[i - 1]->path
            << " plays until " << found[i - 1]->end();
    }
}

std::string reportVoice(int n, int language) {
    return std::string("sfx/voices_") + (language ? "en" : "id") + "/result_" + std::to_string(n) + ".ogg";
}

TEST(HeardInFull, TheResultsCheerApplauseAndReportVoiceNeverSpeakAtOnce) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        for (int p = 1; p <= 6; ++p) {
            const std::string what = "patient " + std::to_string(p) + (language ? " en" : " id");
            // The discharge / irritation cheer, through the frame's own finishing.
            {
                ClinicWorld w;
                TimedSounds* sounds = TimedSounds::install();
                GlobalVar::language = language;
                CustomVar::fromMenu = 1;
                CustomVar::IdPelanggan = p;
                w.run(TestTreatment::scene({}));
                auto* t = w.main<TestTreatment>();
                w.seconds(0.6f);
                t->finishStep(0);
                t->finishStep(1);
                // Long enough for all three sounds to have started; one that had not would be
                // reported as not played.
                w.seconds(8);
                expectOneAfterAnother(
                    *sounds, {cheerOf(p, language), "sfx/applause2.ogg", reportVoice(t->reportNumber(), language)},
                    "frame " + what);
                EXPECT_TRUE(sounds->cutOff().empty()) << what;
            }
            // The squint's cheer and the lazy eye's result, back from their last sub-test.
            for (int lazy : {0, 1}) {
                gametest::World w;
                treatmenttest::loadGamePacks();
                TimedSounds* sounds = TimedSounds::install();
                GlobalVar::language = language;
                treatmenttest::freshVisit(p);
                CustomVar::fromMenu = 1;
                // The first two items count as done before the examination starts, which is the
                // state after its last sub-test.
                CustomVar::ItemDone = {1, 1, 0, 0, 0};
                // Both examinations are handled through their common base from here on, as only
                // the report number is needed.
                TreatmentFrame* frame = nullptr;
                if (lazy) {
                    frame = treatmenttest::start<ScenemataMalas1HalamanUtama>(w);
                } else {
                    frame = treatmenttest::start<SceneJuling1HalamanUtama>(w);
                }
                ASSERT_NE(frame, nullptr);
                w.seconds(9);
                // The lazy eye back from its game has no cheer (the result at once).
                std::vector<std::string> order{"sfx/applause2.ogg", reportVoice(frame->reportNumber(), language)};
                // With the cheer in front the squint has three sounds and two comparisons; the
                // lazy eye has two sounds and one.
                if (!lazy) order.insert(order.begin(), "sfx/done_effect2.ogg");
                expectOneAfterAnother(*sounds, order, (lazy ? "lazy eye " : "squint ") + what);
            }
        }
    }
}

}  // namespace
