// Start-up: screen margins, the device class and content scale, the first scene, and the sounds
// across background and foreground.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/ZuvoVideoAds.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "game_test_support.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

// A screen size and the side margin expected on it. The tests here share one shape: build a World
// with its host, stage and sound, launch an AppDelegate on it, then read what the launch or a
// lifecycle call left in the globals, the stage and the sound engine.
struct ScreenCase {
    lantern::Size pixels;
    float marginX;  // expected, 0 or positive
    bool positive;
};

// The screen is scaled to a height of 768 and the width beyond 1024 is split between two sides.
// For 1920x1080 the width is 1365.33, so each margin is 341.33 / 2 = 170.67; for 2400x1080 it is
// 341.33. A 4:3 screen leaves 0.
TEST(AppDelegateLaunch, MarginsFollowTheScreenShape) {
    const ScreenCase cases[] = {
        {{1024, 768}, 0, false},
        {{2048, 1536}, 0, false},
        {{1920, 1080}, (768.0f * 1920 / 1080 - 1024) / 2, true},
        {{2400, 1080}, (768.0f * 2400 / 1080 - 1024) / 2, true},
    };
    for (const auto& c : cases) {
        gametest::World w(c.pixels);
        // Declared after the World, so it is destroyed first, while the stage and sound still
        // exist.
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_NEAR(GlobalVar::relativeSize.x, c.marginX, 0.01) << c.pixels.width;
        EXPECT_EQ(GlobalVar::relativeSize.y, 0);
        EXPECT_EQ(GlobalVar::relativeSize.x > 0, c.positive);
        EXPECT_FLOAT_EQ(GlobalVar::winSize.height, 768);
        EXPECT_EQ(GlobalVar::winSize, w.stage().visibleSize());
        EXPECT_DOUBLE_EQ(w.stage().frameInterval(), 1.0 / 60);
    }
}

TEST(AppDelegateLaunch, CapabilityCodeOneMeansLowDeviceAtHalfScale) {
    struct Case {
        int code;
        bool low;
        float scale;
    };
    // Code 2 is a normal device just like 0, so the rule is equality with 1 and not a threshold.
    for (Case c : {Case{0, false, 1}, Case{1, true, 0.5f}, Case{2, false, 1}}) {
        gametest::World w;
        w.host().capability = c.code;
        // Starts each case from a known scale, so that a 0.5 afterwards can only come from the
        // launch.
        w.stage().setContentScaleFactor(1);
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_EQ(GlobalVar::isLowDevice, c.low) << c.code;
        EXPECT_FLOAT_EQ(w.stage().contentScaleFactor(), c.scale) << c.code;
        w.stage().setContentScaleFactor(1);
    }
}

TEST(AppDelegateLaunch, KeysTheStoreAndRunsTheSplash) {
    gametest::World w;
    // Emptied first, so the key found after the launch must have been set by it.
    ZuvoUserData::setKeyText("");
    AppDelegate app;
    EXPECT_EQ(GlobalVar::language, 0);
    ASSERT_TRUE(app.didFinishLaunching());
    EXPECT_GT(ZuvoUserData::keyText().size(), 4u);
    EXPECT_EQ(app.packageName(), "test.package");
    // The scene is looked up only after one frame has run.
    w.stage().frame(gametest::kFrame);
    EXPECT_EQ(w.sceneName(), "SceneSplash");
    EXPECT_EQ(GlobalVar::language, 0);  // loaded later, by the opening
}

TEST(AppDelegateLaunch, HandsTheHostsFallbackKeySettingToTheStore) {
    gametest::World w;
    lantern::files::setSearchPaths({w.dir()});  // no key files: the fallback key is taken
    // The empty setting comes second on purpose: it must bring back the store's default key, not
    // keep the one set in the round before.
    for (const std::string setting : {"kunci-dari-tuan-rumah", ""}) {
        w.host().fallbackKey = setting;
        ZuvoUserData::setKeyText("");
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_EQ(ZuvoUserData::keyText(), setting.empty() ? ZuvoUserData::kDefaultFallbackKey : setting);
    }
    // The fallback key outlives the World, so it is cleared for the tests that follow.
    ZuvoUserData::setFallbackKey("");
}

// Background and foreground with the music in a given state.
struct MusicCase {
    const char* what;
    bool musicOn;
    int backgrounds;  // in a row before one foreground
    lantern::MusicState afterBackground;
    lantern::MusicState afterForeground;
};

// The delegate remembers whether it was the one to pause the music. With two backgrounds in a row
// the second finds the music already paused, and must not forget that it was playing, or the
// foreground would leave it silent.
TEST(AppDelegateLifecycle, MusicPausesAndResumesOnlyIfItPlayed) {
    using lantern::MusicState;
    const MusicCase cases[] = {
        {"music off", false, 1, MusicState::Stopped, MusicState::Stopped},
        {"music playing", true, 1, MusicState::Paused, MusicState::Playing},
        {"twice in a row", true, 2, MusicState::Paused, MusicState::Playing},
    };
    for (const auto& c : cases) {
        gametest::World w;
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        if (c.musicOn) ZuvoAudio::playBackgroundMusic("sfx/theme", true);
        for (int i = 0; i < c.backgrounds; ++i) app.didEnterBackground();
        EXPECT_EQ(w.sound().musicState(), c.afterBackground) << c.what;
        EXPECT_TRUE(w.sound().effectsPaused()) << c.what;
        EXPECT_FALSE(w.stage().isLoopRunning()) << c.what;
        // The flag is true only when music was playing at the first background, so a stopped
        // channel is not started on return.
        EXPECT_EQ(app.musicPaused(), c.musicOn) << c.what;
        app.willEnterForeground();
        EXPECT_EQ(w.sound().musicState(), c.afterForeground) << c.what;
        EXPECT_FALSE(w.sound().effectsPaused()) << c.what;
        EXPECT_TRUE(w.stage().isLoopRunning()) << c.what;
        EXPECT_FALSE(app.musicPaused()) << c.what;
        // A second foreground resumes nothing more.
        ZuvoAudio::pauseBackgroundMusic();
        app.willEnterForeground();
        // The first foreground cleared the flag, so music paused by hand in between stays paused.
        // With the music off, pausing a stopped channel leaves it stopped.
        EXPECT_EQ(w.sound().musicState(), c.musicOn ? MusicState::Paused : MusicState::Stopped) << c.what;
    }
}

TEST(AppDelegateLifecycle, TheFrameLoopStandsStillInTheBackground) {
    gametest::World w;
    AppDelegate app;
    ASSERT_TRUE(app.didFinishLaunching());
    w.seconds(0.5f);
    double before = w.stage().time();
    app.didEnterBackground();
    w.seconds(2);
    // Exactly equal, since the two seconds asked for in the background must not advance the stage
    // at all.
    EXPECT_DOUBLE_EQ(w.stage().time(), before);
    app.willEnterForeground();
    w.seconds(1);
    EXPECT_GT(w.stage().time(), before);
}

// A host that makes a new application in the same process (a phone's recreated activity) finds
// nothing of the old one: its end puts the shared state back.
TEST(AppDelegateLifecycle, ItsEndPutsTheSharedStateBack) {
    gametest::World w;
    {
        // The inner block ends the delegate before the checks, while the World around it lives on.
        // Each value set below differs from its starting one, so a reset that skips it shows up.
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        w.seconds(0.5f);
        GlobalVar::language = 1;
        CustomVar::IdPelanggan = 4;
        CustomVar::ItemDone = {1, 1, 0, 0, 0};
        CustomVar::lastRandom = 5;
        ZuvoGUI::STATE = 3;
        ZuvoGUI::LASTSCENE = 3;
        ZuvoVideoAds::CURR_KEY = 0;
    }
    EXPECT_EQ(GlobalVar::language, 0);
    EXPECT_FALSE(GlobalVar::isLowDevice);
    // Not all starting values are zero: the patient id goes back to 1 and CURR_KEY to -1, which is
    // why 0 serves as the changed value for the latter.
    EXPECT_EQ(CustomVar::IdPelanggan, 1);
    EXPECT_EQ(CustomVar::ItemDone, (std::array<int, 5>{}));
    EXPECT_EQ(CustomVar::lastRandom, 0);
    EXPECT_EQ(CustomVar::pathScale, "");
    EXPECT_EQ(ZuvoGUI::STATE, 0);
    EXPECT_EQ(ZuvoGUI::LASTSCENE, 0);
    EXPECT_EQ(ZuvoVideoAds::CURR_KEY, -1);
}

}  // namespace
