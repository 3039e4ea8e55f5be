// The splash, the language choice and the opening played headless with the generated assets:
// packs and the bar, the first-start routing, the stored pick, the title images and voice by
// language, input ignored, and every screen built without a missing asset.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppDelegate.h"
#include "core/CustomVar.h"
#include "game_test_support.h"
#include "lantern/assets_report.h"
#include "lantern/frame_cache.h"
#include "lantern/menu.h"
#include "lantern/progress_bar.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/front/SceneBahasa.h"
#include "scenes/front/SceneBye.h"
#include "scenes/front/SceneLoading.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSplash.h"
#include "scenes/parents/SceneKhususOrangTua.h"
#include "scenes/web/SceneTokoZuvo.h"

namespace {

// Compares whole effect paths without ".ogg", so "sfx/touch" does not match a longer path that
// merely begins with it.
bool played(const gametest::World& w, const std::string& name) {
    auto e = w.effects();
    return std::find(e.begin(), e.end(), name) != e.end();
}

// Every image the running scene shows, at any depth.
void collectImages(lantern::Node* n, std::vector<std::string>& out) {
    // Nodes without an image are skipped but their children are still visited. Visibility is not
    // looked at, so hidden nodes are listed too.
    if (!n->imageName().empty()) out.push_back(n->imageName());
    for (const auto& c : n->children()) collectImages(c.get(), out);
}

// True even when the node holding the image is hidden. World::centreOf is stricter: it finds only
// nodes visible in the tree.
bool shows(gametest::World& w, const std::string& image) {
    std::vector<std::string> all;
    collectImages(w.stage().runningScene(), all);
    return std::find(all.begin(), all.end(), image) != all.end();
}

// The capability code the fake host reports, and how many packs the splash must then load.
struct PackCase {
    int capability;
    int packs;
};

TEST(SceneSplashTest, LoadsEveryNumberedPackWithTheBarInEqualSteps) {
    REQUIRE_ASSET_TREE();
    for (PackCase c : {PackCase{0, 15}, PackCase{1, 4}}) {
        gametest::World w;
        w.host().capability = c.capability;
        // The frame cache is shared and outlives a World. Packs left by an earlier case or test
        // are dropped from both folders first, otherwise the BG1.png check below could pass
        // without the splash loading anything.
        for (int i = 0; i < 15; ++i) {
            for (const char* dir : {"tpack/", "tpack_scaled/"}) {
                lantern::FrameCache::shared().removePack(std::string(dir) + "TarvoKlinik-" + std::to_string(i) +
                                                         ".plist");
            }
        }
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        w.stage().frame(gametest::kFrame);
        auto* splash = dynamic_cast<SceneSplash*>(w.stage().mainLayer());
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(CustomVar::pathScale, c.capability == 1 ? "_scaled" : "");
        // Watch the bar: every value it takes is a multiple of 100 / N.
        std::vector<float> steps;
        // At most 600 frames, ten virtual seconds, and it ends early once the splash has given way
        // to another scene.
        for (int f = 0; f < 60 * 10 && w.sceneName() == "SceneSplash"; ++f) {
            w.stage().frame(gametest::kFrame);
            // A value is recorded only when it differs from the last one, so a bar resting for
            // many frames adds one entry. With 4 packs the list must be 0, 25, 50, 75, 100: five
            // entries.
            if (auto* bar = splash->loadingBar(); bar && (steps.empty() || steps.back() != bar->percentage())) {
                steps.push_back(bar->percentage());
            }
        }
        ASSERT_EQ(int(steps.size()), c.packs + 1) << c.packs;  // 0 %, then one step per pack
        // With 15 packs the first step is 6.67 and the second 13.33; the tolerance absorbs float
        // rounding.
        for (int i = 0; i <= c.packs; ++i) EXPECT_NEAR(steps[size_t(i)], 100.0f * float(i) / float(c.packs), 0.01);
        EXPECT_TRUE(lantern::FrameCache::shared().hasFrame("BG1.png"));
        EXPECT_TRUE(played(w, "sfx/zuvoworks"));
        w.stage().setContentScaleFactor(1);
    }
}

TEST(SceneSplashTest, FirstStartAsksForTheLanguageLaterStartsGoToTheOpening) {
    REQUIRE_ASSET_TREE();
    struct Case {
        const char* what;
        int storedFlag;  // -1: never written
        const char* next;
    };
    // A flag that was never written must lead to the same scene as a stored true; only a stored
    // false skips the language choice.
    for (Case c :
         {Case{"fresh", -1, "SceneBahasa"}, Case{"picked", 0, "SceneLoading"}, Case{"not yet", 1, "SceneBahasa"}}) {
        gametest::World w;
        // Written before the splash is run, so the value is already in the store when the routing
        // is decided.
        if (c.storedFlag >= 0) ZuvoUserData::SaveBoolData("bLang", c.storedFlag == 1);
        w.stage().runScene(SceneSplash::scene());
        // Through the splash, then past the 0.25 s fade.
        ASSERT_TRUE(w.until(c.next, 10)) << c.what << " is at " << w.sceneName();
    }
}

TEST(SceneSplashTest, TakesNoInput) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    w.stage().runScene(SceneSplash::scene());
    w.stage().frame(gametest::kFrame);
    EXPECT_TRUE(w.stage().mainLayer()->eventListeners().empty());
    double before = w.stage().time();
    // Each round takes three frames, two for the tap and one for the back key, so the five rounds
    // use only a quarter of a second and the splash must still be up.
    for (int i = 0; i < 5; ++i) {
        w.tap({512, 384});
        w.back();
    }
    EXPECT_EQ(w.sceneName(), "SceneSplash");
    EXPECT_TRUE(w.until("SceneBahasa", 10));
    EXPECT_GT(w.stage().time(), before + 4);  // the full logo animation ran
}

// One language: the button image to tap, the number stored for it, the start of its title image
// names and the path of its spoken title.
struct LanguageCase {
    const char* button;
    int language;
    const char* prefix;
    const char* voice;
};

const LanguageCase kLanguages[] = {
    {"SceneBahasa/ButtonBahasa.png", 0, "Title", "sfx/voices_id/tarvo"},
    {"SceneBahasa/ButtonEnglish.png", 1, "EN_Title", "sfx/voices_en/tarvo"},
};

TEST(SceneBahasaTest, PickStoresTheLanguageAndTheFlagThenOpensInThatLanguage) {
    REQUIRE_ASSET_TREE();
    for (const auto& c : kLanguages) {
        gametest::World w;
        lantern::FrameCache::shared().addPack("tpack/TarvoKlinik-0.plist");
        w.stage().runScene(SceneBahasa::scene());
        w.seconds(1.5f);
        EXPECT_TRUE(played(w, "sfx/done_effect2"));
        // centreOf gives (-1, -1) when no visible node shows the button, so the assertion below
        // stops the test before it taps outside the screen.
        lantern::Vec2 at = w.centreOf(c.button);
        ASSERT_GE(at.x, 0) << c.button;
        w.tap(at);
        EXPECT_TRUE(played(w, "sfx/touch"));
        EXPECT_EQ(ZuvoDB::getLanguage(), c.language);
        // The default passed here is true, so a record that was never written would fail: false
        // has to come from the store.
        EXPECT_FALSE(ZuvoUserData::LoadBoolData("bLang", true));
        // Only the English case can tell the two apart, since the Indonesian number is 0 as well.
        EXPECT_EQ(GlobalVar::language, 0) << "the pick writes only the record";
        ASSERT_TRUE(w.until("SceneLoading", 1));
        EXPECT_EQ(GlobalVar::language, c.language);
        auto* opening = dynamic_cast<SceneLoading*>(w.stage().mainLayer());
        EXPECT_EQ(opening->titlePrefix(), c.prefix);
        EXPECT_FALSE(lantern::FrameCache::shared().hasFrame("SceneBahasa/PanelBahasa.png"));
    }
}

TEST(SceneBahasaTest, BackKeyDoesNothingAndEarlyTapsAreIgnored) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    w.stage().runScene(SceneBahasa::scene());
    w.stage().frame(gametest::kFrame);
    auto* bahasa = dynamic_cast<SceneBahasa*>(w.stage().mainLayer());
    // Calls the handler directly instead of tapping, so the handler itself has to turn the press
    // away one frame after the start.
    bahasa->ButtonBahasaCb(bahasa->englishButton());  // still frozen
    w.seconds(1.5f);
    for (int i = 0; i < 3; ++i) w.back();
    bahasa->ButtonBahasaCb(nullptr);  // not one of the two buttons
    w.seconds(1);
    EXPECT_EQ(w.sceneName(), "SceneBahasa");
    // True is also the default, so this holds when nothing was written; it fails only if a pick
    // stored false.
    EXPECT_TRUE(ZuvoUserData::LoadBoolData("bLang", true));
    EXPECT_FALSE(played(w, "sfx/touch"));
}

TEST(SceneLoadingTest, TitleImagesAndVoiceFollowTheStoredLanguage) {
    REQUIRE_ASSET_TREE();
    for (const auto& c : kLanguages) {
        gametest::World w;
        lantern::FrameCache::shared().addPack("tpack/TarvoKlinik-0.plist");
        for (int i = 0; i < 15; ++i) {
            // The opening is run here without the splash before it, so the test loads the numbered
            // packs itself.
            lantern::FrameCache::shared().addPack("tpack/TarvoKlinik-" + std::to_string(i) + ".plist");
        }
        // Only the stored record is set, not GlobalVar::language, so the images and the voice must
        // follow the record.
        ZuvoDB::setLanguage(c.language);
        w.stage().runScene(SceneLoading::scene());
        w.stage().frame(gametest::kFrame);
        auto* opening = dynamic_cast<SceneLoading*>(w.stage().mainLayer());
        ASSERT_NE(opening, nullptr);
        EXPECT_TRUE(opening->isFrozen());
        EXPECT_TRUE(opening->eventListeners().empty());
        const std::string prefix = std::string("SceneOpening/") + c.prefix;
        // For English these are SceneOpening/EN_Title1.png to SceneOpening/EN_Title5.png.
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(shows(w, prefix + std::to_string(k) + ".png")) << k;
        // The scan loops until the assembly ends.
        ASSERT_EQ(w.sound().activeLoops().size(), 1u);
        EXPECT_NE(opening->scanSound(), -1);
        // The two waits bracket the end of the loop: still running at 4.4 s, stopped by 4.6 s.
        w.seconds(4.4f);
        EXPECT_EQ(w.sound().activeLoops().size(), 1u);
        w.seconds(0.2f);
        EXPECT_TRUE(w.sound().activeLoops().empty());
        w.seconds(1);
        // The finished title is a single image without the folder or a number, such as
        // EN_Title.png.
        EXPECT_TRUE(shows(w, std::string(c.prefix) + ".png"));
        EXPECT_TRUE(played(w, c.voice)) << c.voice;
        // 3.5 s of spoken name, then a 0.5 s fade.
        w.seconds(3.0f);
        // About 8.6 s have passed since the scene started, and the opening must not have left yet.
        EXPECT_EQ(w.sceneName(), "SceneLoading");
        ASSERT_TRUE(w.until("SceneMenu", 1.5f));
    }
}

TEST(SceneLoadingTest, TapsAndBackChangeNothing) {
    REQUIRE_ASSET_TREE();
    gametest::World w;
    w.stage().runScene(SceneLoading::scene());
    // A round is 15 frames, 0.25 s, so the twenty rounds spread input over the first five seconds
    // of the opening.
    for (int i = 0; i < 20; ++i) {
        w.tap({512, 384});
        w.back();
        w.seconds(0.2f);
    }
    EXPECT_EQ(w.sceneName(), "SceneLoading");
    EXPECT_TRUE(w.until("SceneMenu", 6));
    // Had a tap or the back key cut the opening short, the menu would have come before this time.
    EXPECT_GT(w.stage().time(), 8.5);
}

TEST(FrontScreens, EveryScreenBuildsHeadlessWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    struct Screen {
        const char* name;
        // A function pointer rather than a built scene, so each screen is created only when its
        // turn comes, after the packs are loaded.
        lantern::ScenePtr (*make)();
    };
    const Screen screens[] = {{"SceneSplash", &SceneSplash::scene},
                              {"SceneBahasa", &SceneBahasa::scene},
                              {"SceneLoading", &SceneLoading::scene},
                              {"SceneMenu", &SceneMenu::scene},
                              {"SceneDaftarPasien", &SceneDaftarPasien::scene},
                              {"SceneKhususOrangTua", &SceneKhususOrangTua::scene},
                              {"SceneTokoZuvo", &SceneTokoZuvo::scene},
                              {"SceneBye", &SceneBye::scene}};
    for (int capability : {0, 1}) {
        gametest::World w;
        w.host().capability = capability;
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        // The splash loads the numbered packs the later screens draw from.
        ASSERT_TRUE(w.until("SceneBahasa", 10));
        // Drops what was recorded during launch and the first splash. The splash is run again as
        // the first entry of the list, so its assets are still checked.
        lantern::clearMissingAssets();
        for (const auto& s : screens) {
            w.stage().replaceScene(s.make());
            ASSERT_TRUE(w.until(s.name, 1));
            w.seconds(9);  // through the opening: later images and sounds too
        }
        // ADD_FAILURE does not stop the test, so one run lists every missing asset along with the
        // capability it was missed at.
        for (const auto& m : lantern::missingAssets())
            ADD_FAILURE() << m.kind << " " << m.name << " (low " << capability << ")";
        w.stage().setContentScaleFactor(1);
    }
}

}  // namespace
