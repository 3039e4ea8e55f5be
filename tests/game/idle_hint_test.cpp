// The idle hint: on every treatment screen and sub-test, after IdleHint::kIdleSeconds without
// input while the screen takes input, the next thing to do bounces under the hand and its line is
// said in the current language; any touch takes it away and starts the wait over. Every row's
// line is a generated voice file in both languages, and every screen of the registry has a row.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "scenes/TreatmentRegistry.h"
#include "scenes/clinic/HintTable.h"
#include "scenes/clinic/IdleHint.h"
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"
#include "treatment_test_support.h"

namespace {

using treatmenttest::centreOf;

// The path on disk of a spoken line: the first three characters are dropped and the language's
// folder is put in their place. "sfx/hint_tilt" in language 1 becomes
// "/sfx/voices_en/hint_tilt.ogg" under the assets folder; language 0 gives voices_id. A line
// shorter than three characters would make substr throw.
std::string voiceFile(const std::string& line, int language) {
    return std::string(TK_ASSETS_DIR) + "/sfx/voices_" + (language ? "en" : "id") + line.substr(3) + ".ogg";
}

TEST(IdleHintTable, EveryScreenHasARowAndEveryLineIsSpokenInBothLanguages) {
    REQUIRE_ASSET_TREE();
    // Both registries are walked, so a screen added to either without a hint row fails here by
    // name.
    for (const MainSceneRow& row : mainScenes()) EXPECT_NE(hintFor(row.name), nullptr) << row.name;
    for (const SubTestRow& row : subTests()) EXPECT_NE(hintFor(row.name), nullptr) << row.name;
    for (int language : {0, 1}) {
        for (const ScreenHint& row : screenHints()) {
            // A screen's row may go without a voice, but a tool's row below may not.
            if (row.voice) {
                EXPECT_TRUE(std::filesystem::exists(voiceFile(row.voice, language))) << row.voice;
            }
            // Comparing the two truths checks both directions: a row pointing at an image must
            // name one, and a row pointing elsewhere must not.
            EXPECT_EQ(row.point == HintPoint::Image, row.image != nullptr) << row.screen;
        }
        for (const ToolHint& row : toolHints()) {
            EXPECT_TRUE(std::filesystem::exists(voiceFile(row.voice, language))) << row.voice;
        }
    }
}

// One main screen in one state of progress, with the tool and the line its first hint must give.
// Steps left out of done are zero, so {1} means the first step alone is done.
struct MainCase {
    const char* name;
    std::function<lantern::ScenePtr()> make;
    const char* tool;           // the icon the hint points at first
    const char* voice;          // its line, without the voice folder
    std::array<int, 5> done{};  // the steps done before
};

// The first six rows open each screen with nothing done; the last three open three of them again
// with the first step done.
const MainCase kMainCases[] = {
    {"Belek1HalamanUtama", Belek1HalamanUtama::scene, "IconPipet1.png", "hint_pipette"},
    {"SceneIritasi1HalamanUtama", SceneIritasi1HalamanUtama::scene, "IconPipet1.png", "hint_pipette"},
    {"SceneJuling1HalamanUtama", SceneJuling1HalamanUtama::scene, "IconSenter.png", "hint_torch"},
    {"ScenemataMalas1HalamanUtama", ScenemataMalas1HalamanUtama::scene, "IconSenter.png", "hint_torch"},
    {"SceneRabunBerat1HalamanUtama", SceneRabunBerat1HalamanUtama::scene, "IconSenter.png", "hint_torch"},
    {"SceneRabunRingan1HalamanUtama", SceneRabunRingan1HalamanUtama::scene, "IconAlatSnelen.png", "hint_chart"},
    // A step done: the hint moves on to the next tool.
    {"SceneJuling1HalamanUtama", SceneJuling1HalamanUtama::scene, "IconKacaMataMesin.png", "hint_glasses", {1}},
    {"SceneRabunRingan1HalamanUtama", SceneRabunRingan1HalamanUtama::scene, "IconVisual.png", "hint_vision", {1}},
    {"SceneRabunBerat1HalamanUtama", SceneRabunBerat1HalamanUtama::scene, "IconTesOtotMata.png", "hint_eyemuscle", {1}},
};

// Finds the hint among the layer's direct children by its type, not deeper in the tree. The layer
// keeps ownership, and null means it has no hint.
IdleHint* hintOf(lantern::Node* layer) {
    for (const auto& c : layer->children()) {
        if (auto* h = dynamic_cast<IdleHint*>(c.get())) return h;
    }
    return nullptr;
}

TEST(IdleHint, AfterTheIdleTimeTheNextToolBouncesUnderTheHandAndItsLineIsSaid) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        for (const MainCase& c : kMainCases) {
            const std::string what = std::string(c.name) + (language ? " en" : " id");
            // A new world for each case starts its clock and scene afresh. GlobalVar and CustomVar
            // outlive it, so language, visit, steps and fromMenu are set again each time, before
            // make() builds the scene.
            gametest::World w;
            treatmenttest::loadGamePacks();
            GlobalVar::language = language;
            treatmenttest::freshVisit(2);
            CustomVar::ItemDone = c.done;
            CustomVar::fromMenu = 1;  // re-entered: no opening line, usable once the tools have risen
            w.stage().runScene(c.make());
            w.seconds(0.6f);
            lantern::Node* layer = w.stage().mainLayer();
            ASSERT_NE(layer, nullptr) << what;
            IdleHint* hint = hintOf(layer);
            ASSERT_NE(hint, nullptr) << what;
            const std::string line = std::string("sfx/voices_") + (language ? "en/" : "id/") + c.voice;
            // With the 0.6 s already run this stops 0.1 s short of the idle time, where nothing
            // may have been given yet. The 0.2 s further down then crosses it, which pins the
            // moment to within 0.1 s on either side.
            w.seconds(IdleHint::kIdleSeconds - 0.6f - 0.1f);
            EXPECT_EQ(hint->given(), 0) << what;
            EXPECT_FALSE(w.played(line)) << what;
            w.seconds(0.2f);
            // Exactly one hint, and an ASSERT, since the checks that follow use the node it points
            // at.
            ASSERT_EQ(hint->given(), 1) << what;
            EXPECT_TRUE(w.played(line)) << what;
            lantern::Node* tool = hint->pointedAt();
            ASSERT_NE(tool, nullptr) << what;
            EXPECT_EQ(tool->imageName(), c.tool) << what;
            ASSERT_NE(hint->hand(), nullptr);
            EXPECT_TRUE(hint->hand()->isVisible()) << what;
            EXPECT_NEAR(centreOf(hint->hand()).x, centreOf(tool).x, 1) << what << ": the hand over its tool";
            // y grows upward, so this puts the hand's lower edge at the tool's top or higher, with
            // one point of slack. The hand must not cover the tool.
            EXPECT_GT(hint->hand()->worldBoundingBox().minY(), tool->worldBoundingBox().maxY() - 1) << what;
            // The bounce needs a few frames before the scale can be seen to leave 1.
            w.seconds(0.1f);
            EXPECT_GT(tool->scaleX(), 1) << what << ": the tool bounces";
            // A touch anywhere: the hint goes, the tool back to its size, the wait starts over.
            w.tap({900, 500});
            // Checked straight after the tap with no further wait, so hiding the hand and
            // resetting the tool's scale may not be left to a slow fade.
            EXPECT_FALSE(hint->hand()->isVisible()) << what;
            EXPECT_FLOAT_EQ(tool->scaleX(), 1) << what;
            // The same bracket around the second hint: still one at 0.2 s before the idle time
            // counted from the tap, and two at 0.1 s after it.
            w.seconds(IdleHint::kIdleSeconds - 0.2f);
            EXPECT_EQ(hint->given(), 1) << what;
            w.seconds(0.3f);
            EXPECT_EQ(hint->given(), 2) << what;
        }
    }
}

// Two reasons to hold the hint back, tried one after the other in the same scene. Only counts are
// checked and no voice, so the language is not set.
TEST(IdleHint, NoHintWhileTheScreenIsFrozenOrATouchIsHeld) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    treatmenttest::loadGamePacks();
    treatmenttest::freshVisit(1);  // from the history card: the opening line, frozen for 4 s
    w.stage().runScene(SceneJuling1HalamanUtama::scene());
    w.seconds(0.1f);
    IdleHint* hint = hintOf(w.stage().mainLayer());
    ASSERT_NE(hint, nullptr);
    // With the 0.1 s above this makes 4.1 s, just past the freeze.
    w.seconds(4);
    EXPECT_EQ(hint->given(), 0) << "frozen through the opening line";
    // Pressed on the stage itself rather than with tap(), so the finger stays down while more than
    // the whole idle time passes.
    w.stage().touchDown({900, 500});
    w.seconds(IdleHint::kIdleSeconds + 1);
    EXPECT_EQ(hint->given(), 0) << "a finger on the screen";
    w.stage().touchUp({900, 500});
    // The full wait is allowed again from the moment the finger lifts, and by its end one hint has
    // come.
    w.seconds(IdleHint::kIdleSeconds + 0.1f);
    EXPECT_EQ(hint->given(), 1);
}

// Here the hint points at a scene object instead of a tool icon, so the node itself is compared
// and not its image name.
TEST(IdleHint, TheFocusTestPointsAtTheObjectDueAndSaysToTilt) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    treatmenttest::loadGamePacks();
    treatmenttest::freshVisit(3);
    GlobalVar::language = 1;
    auto* s = treatmenttest::start<SceneJuling3TesFokus>(w);
    ASSERT_NE(s, nullptr);
    w.seconds(IdleHint::kIdleSeconds + 0.1f);
    IdleHint* hint = s->idleHint();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->given(), 1);
    EXPECT_EQ(hint->pointedAt(), s->leftObject());
    // Language 1 was set above, hence the English folder.
    EXPECT_TRUE(w.played("sfx/voices_en/hint_tilt"));
    // A tilt is input too.
    w.stage().acceleration(0.2, 0, 0);
    w.seconds(0.1f);
    // Only 0.1 s has run since the tilt, so a reading under 0.11 s means the count went back to
    // zero. Without the reset it would still hold the time from before the tilt.
    EXPECT_LT(hint->idleSeconds(), 0.11f) << "the wait started over";
}

TEST(IdleHint, TheEyeMuscleTestPointsAtTheKnobOfTheSideStillToDo) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    treatmenttest::loadGamePacks();
    treatmenttest::freshVisit(4);
    auto* s = treatmenttest::start<SceneRabunBerat3TestOtotMata>(w);
    ASSERT_NE(s, nullptr);
    // A whole second past the idle time, so the count is checked as at least one rather than
    // exactly one.
    w.seconds(IdleHint::kIdleSeconds + 1);
    IdleHint* hint = s->idleHint();
    ASSERT_NE(hint, nullptr);
    ASSERT_GE(hint->given(), 1);
    // Checked before the next line reads the node's image name.
    ASSERT_NE(hint->pointedAt(), nullptr);
    EXPECT_EQ(hint->pointedAt()->imageName(), "ButtonNavigator1.png");
    EXPECT_TRUE(w.played("sfx/voices_id/hint_push"));
}

}  // namespace
