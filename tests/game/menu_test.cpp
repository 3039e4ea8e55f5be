// The main menu played headless: layout against the screen edges, the spoken title and its lock,
// the doctor, the dialog states with the back key, the rewarded-video road and the destinations.
#include <gtest/gtest.h>

#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "menu_fixture.h"
#include "persist/ZuvoDB.h"

namespace {

using menutest::MenuWorld;

// Drives the main menu through taps, the back key and simulated time, in a MenuWorld made anew for
// each case, which also resets the dialog state and the video state. ZuvoGUI::STATE is the thread
// through most tests: it goes to busy as a dialog starts to open or close and settles about 0.5 s
// later, which is why waits of 0.55 s stand between steps. Most tests start with openMenu, which
// lets the opening pass, since input is ignored until then. The video tests play the host's part
// by calling the ZuvoVideoAds call-backs themselves.
TEST(SceneMenuTest, StarCountAndButtonsFollowTheRightEdge) {
    REQUIRE_ASSET_TREE();
    struct Case {
        lantern::Size screen;
        float countX;  // W - 60
    };
    // The screen is scaled to a height of 768, so 1920 x 1080 becomes about 1365.3 wide and the
    // count sits at about 1305.3; at 1024 x 768 it sits at 964.
    for (Case c : {Case{{1024, 768}, 964}, Case{{1920, 1080}, 1920.0f * 768 / 1080 - 60}}) {
        MenuWorld w(c.screen);
        // Saved before the menu is opened, so that the label is built with 7.
        ZuvoUserData::SaveIntData("UserXP", 7);
        SceneMenu* menu = w.openMenu();
        ASSERT_NE(menu, nullptr);
        lantern::Vec2 at = menu->starCount()->position();
        EXPECT_NEAR(at.x, c.countX, 0.01) << c.screen.width;
        // 60 below the top edge: 768 - 60 = 708.
        EXPECT_NEAR(at.y, 708, 0.01);
        EXPECT_EQ(menu->starCount()->string(), "7");
        auto stars = menutest::showing(w.stage().runningScene(), "ButtonBintang.png");
        ASSERT_FALSE(stars.empty());
        EXPECT_NEAR(stars.front()->worldBoundingBox().center().x, c.countX, 0.5);
        // The play button stays with the design area, shifted by the margin, beside the store button;
        // with no store server it stands alone in the middle of its panel.
        auto play = menutest::showing(w.stage().runningScene(), "SceneMenu/ButtonPlay1.png");
        ASSERT_FALSE(play.empty());
        EXPECT_NEAR(play.front()->worldBoundingBox().center().x, GlobalVar::relativeSize.x + 603, 0.5);
        // The layout is settled when the menu is built, so the setting is cleared first and the
        // menu opened again. MenuWorld restores the settings when it goes.
        MakerSettings::current().storeBase.clear();
        menu = w.openMenu();
        ASSERT_NE(menu, nullptr);
        play = menutest::showing(w.stage().runningScene(), "SceneMenu/ButtonPlay1.png");
        auto panel = menutest::showing(w.stage().runningScene(), "SceneMenu/PanelButtonPlay.png");
        ASSERT_FALSE(play.empty());
        ASSERT_FALSE(panel.empty());
        EXPECT_NEAR(play.front()->worldBoundingBox().center().x, GlobalVar::relativeSize.x + 461, 0.5);
        // Compared with the panel as well as the number, so the button stays centred even if both
        // are moved.
        EXPECT_NEAR(play.front()->worldBoundingBox().center().x, panel.front()->worldBoundingBox().center().x, 0.5);
    }
}

TEST(SceneMenuTest, TitleSpeaksThenASubTitleInTheCurrentLanguage) {
    REQUIRE_ASSET_TREE();
    struct Case {
        int language;
        const char* folder;
        float subTitleAfter;
    };
    for (Case c : {Case{0, "sfx/voices_id/", 2.7f}, Case{1, "sfx/voices_en/", 1.35f}}) {
        MenuWorld w({1024, 768}, c.language);
        // Runs the scene by hand, because openMenu would let 1.6 s pass and the English sub-title
        // is due after 1.35 s.
        w.stage().runScene(SceneMenu::scene());
        w.stage().frame(gametest::kFrame);
        EXPECT_TRUE(w.played(std::string(c.folder) + "title"));
        // One of three lines may be spoken, so the plays of all three are added up.
        auto subTitles = [&] {
            int n = 0;
            for (int k = 1; k <= 3; ++k) n += w.timesPlayed(std::string(c.folder) + "title_sub" + std::to_string(k));
            return n;
        };
        // Checks 0.1 s on either side of the due time. In English that means silence at 1.25 s and
        // one line at 1.45 s.
        w.seconds(c.subTitleAfter - 0.1f);
        EXPECT_EQ(subTitles(), 0) << c.language;
        w.seconds(0.2f);
        EXPECT_EQ(subTitles(), 1) << c.language;
        EXPECT_TRUE(w.menu()->titleLocked());
    }
}

TEST(SceneMenuTest, TitleTapIsIgnoredDuringTheSubTitleAndReplaysAfterIt) {
    REQUIRE_ASSET_TREE();
    MenuWorld w({1024, 768}, 1);
    SceneMenu* menu = w.openMenu();
    // Title at 0, sub-title at 1.35 s; the longest English line lasts 3.9 s.
    w.seconds(1.35f - SceneMenu::kOpeningSeconds + 0.1f);
    lantern::Vec2 title = menu->title()->worldBoundingBox().center();
    w.tap(title);
    // Still the one play from the opening, so the tap was ignored.
    EXPECT_EQ(w.timesPlayed("sfx/voices_en/title"), 1);
    w.seconds(3.9f);
    EXPECT_FALSE(menu->titleLocked());
    // The centre is worked out again here instead of reusing the earlier point, in case the title
    // has moved in the meantime.
    w.tap(menu->title()->worldBoundingBox().center());
    EXPECT_EQ(w.timesPlayed("sfx/voices_en/title"), 2);
    EXPECT_TRUE(menu->titleLocked());
}

TEST(SceneMenuTest, DoctorTalksOnceUntilHeIsDone) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    // The doctor has three lines and the test does not depend on which one he picks, so it counts
    // them together.
    auto doctorLines = [&] {
        return w.timesPlayed("sfx/voices_en/doctor_1") + w.timesPlayed("sfx/voices_en/doctor_2") +
               w.timesPlayed("sfx/voices_en/doctor_3");
    };
    lantern::Vec2 doctor = menu->doctor()->worldBoundingBox().center();
    w.tap(doctor);
    EXPECT_EQ(doctorLines(), 1);
    // The sprite's tag holds whether he is talking, and a tap is answered only while it says idle.
    EXPECT_EQ(menu->doctor()->tag(), SceneMenu::kDoctorTalking);
    w.seconds(0.5f);
    w.tap(doctor);
    EXPECT_EQ(doctorLines(), 1) << "a tap while he talks does nothing";
    // Together with the 0.5 s above this makes 1.6 s, just past the 5 x 0.2 + 0.5 = 1.5 s that his
    // hops last.
    w.seconds(1.1f);  // five hops of 0.2 s and the last of 0.5 s
    EXPECT_EQ(menu->doctor()->tag(), SceneMenu::kDoctorIdle);
    w.tap(doctor);
    EXPECT_EQ(doctorLines(), 2);
}

TEST(SceneMenuTest, ButtonsDoNothingDuringTheOpening) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    // openMenu is left out here because it would wait until the opening is over.
    w.stage().runScene(SceneMenu::scene());
    w.stage().frame(gametest::kFrame);
    // A true result means that the button was found and tapped, not that the menu reacted to it.
    ASSERT_TRUE(w.tapImage("SceneMenu/ButtonPlay1.png"));
    w.back();
    w.seconds(0.5f);
    EXPECT_EQ(w.sceneName(), "SceneMenu");
    EXPECT_FALSE(w.played("sfx/touch"));
    // The state shows that the back key was dropped too, since an accepted one would have moved it
    // to busy.
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);
}

// --- Dialog states and the back key ------------------------------------------------------------

TEST(SceneMenuTest, BackOpensTheExitDialogAndASecondClosesItAfterHalfASecond) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    w.back();
    // Busy is set at once, and the dialog already hangs in the menu while it is still on its way
    // in.
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    EXPECT_NE(menu->childByName(ZuvoGUI::EXIT), nullptr);
    w.seconds(0.3f);
    w.back();  // within the 0.5 s: nothing
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    // Now 0.6 s since the first key. Had the second one been taken, the dialog would be closing
    // instead of settled in the exit state.
    w.seconds(0.3f);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);
    EXPECT_NE(menu->childByName(ZuvoGUI::EXIT), nullptr);
    // The menu's own buttons are switched off under a dialog and must come back when it closes.
    EXPECT_FALSE(menu->buttonMenu()->isEnabled());
    w.back();
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    // Removal of the dialog, the idle state and the working buttons are expected together, once
    // the 0.5 s closing is over.
    w.seconds(0.55f);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);
    EXPECT_EQ(menu->childByName(ZuvoGUI::EXIT), nullptr);
    EXPECT_FALSE(w.shows("DialogExit/EN_TextExit.png"));
    EXPECT_TRUE(menu->buttonMenu()->isEnabled());
    EXPECT_FALSE(menu->isFrozen());
}

TEST(SceneMenuTest, NoTwoButtonsOverlapAndTheCountSitsOnTheStar) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1366, 768}}) {
        MenuWorld w(screen);
        SceneMenu* menu = w.openMenu();
        w.seconds(1);  // the parents' button has grown in
        std::vector<lantern::Node*> items;
        for (const auto& c : menu->buttonMenu()->children()) items.push_back(c.get());
        // The store button is among the four, since MenuWorld sets a store address.
        ASSERT_EQ(items.size(), 4u);
        for (size_t i = 0; i < items.size(); ++i) {
            // With j below i each pair is compared once and no button with itself: four buttons
            // make six pairs.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(items[i]->worldBoundingBox().intersects(items[j]->worldBoundingBox()))
                    << items[i]->imageName() << " " << i << " and " << j << " at width " << screen.width;
            }
        }
        // Relies on the star button being the second child of the menu; a change in the order of
        // the buttons has to be followed here.
        const lantern::Rect star = items[1]->worldBoundingBox();
        EXPECT_TRUE(star.contains(menu->starCount()->worldBoundingBox().center()));
    }
}

TEST(SceneMenuTest, TheExitDialogsTitleStandsAloneWhileItIsOpen) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    EXPECT_EQ(menu->title()->opacity(), 255);
    w.back();
    w.seconds(0.6f);
    ASSERT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);
    // The menu's title is made fully transparent rather than compared by visibility, so opacity is
    // the value to read.
    EXPECT_EQ(menu->title()->opacity(), 0) << "one title at a time";
    EXPECT_TRUE(w.shows("EN_Title.png")) << "the dialog's own title";
    w.back();
    w.seconds(0.6f);
    EXPECT_EQ(menu->title()->opacity(), 255);
}

// One dialog and the way to reach it: what the test host answers about connection and video,
// whether the watch button is tapped, and which dialog and state should be there before the back
// key.
struct BackCase {
    const char* what;
    bool internet;
    bool videoReady;
    bool watch;          // tap the watch button of the star dialog first
    const char* dialog;  // open before the back key
    int state;
};

TEST(SceneMenuTest, BackClosesTheStarAndVideoDialogsLikeTheirButtons) {
    REQUIRE_ASSET_TREE();
    const BackCase cases[] = {
        {"star dialog", true, true, false, ZuvoGUI::INFO_BINTANG, ZuvoGUI::kStateStar},
        {"no connection", false, true, true, ZuvoGUI::OPENBY_VIDEO_OFFLINE, ZuvoGUI::kStateOffline},
        {"video failed", true, false, true, ZuvoGUI::OPENBY_VIDEO_FAILED, ZuvoGUI::kStateVideoFailed},
    };
    for (const BackCase& c : cases) {
        MenuWorld w;
        // The host's answers are set before the watch button is tapped, as they decide which
        // dialog follows.
        w.host().internet = c.internet;
        w.host().videoReady = c.videoReady;
        SceneMenu* menu = w.openMenu();
        // All three cases pass through the star dialog; the two video dialogs are reached from it.
        ASSERT_TRUE(w.tapImage("ButtonBintang.png")) << c.what;
        w.seconds(0.55f);
        ASSERT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateStar) << c.what;
        if (c.watch) {
            ASSERT_TRUE(w.tapImage("DialogKonfirmasiLihatVideo/EN_ButtonLihatVideo.png")) << c.what;
            // The star dialog gives way to the next one, which needs its own 0.5 s before the
            // state settles.
            w.seconds(0.55f);
        }
        ASSERT_EQ(ZuvoGUI::STATE, c.state) << c.what;
        ASSERT_NE(menu->childByName(c.dialog), nullptr) << c.what;
        // No case may have asked the host for a video: either it was not requested or a dialog
        // came up in its place.
        EXPECT_TRUE(w.host().videosShown.empty()) << c.what;
        w.back();
        EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy) << c.what;
        w.seconds(0.55f);
        EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone) << c.what;
        EXPECT_EQ(menu->childByName(c.dialog), nullptr) << c.what;
        EXPECT_TRUE(menu->buttonMenu()->isEnabled()) << c.what;
        EXPECT_FALSE(menu->isFrozen()) << c.what;
        // Backing out of these dialogs must not earn a star.
        EXPECT_EQ(ZuvoDB::getUserXP(), 0) << c.what;
    }
}

TEST(SceneMenuTest, BackIsIgnoredWhileADialogIsOnItsWay) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    ASSERT_TRUE(w.tapImage("ButtonBintang.png"));
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    // Sent while the star dialog is still opening. A dropped key is not remembered, so the dialog
    // stays open after it has settled.
    w.back();
    w.seconds(0.55f);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateStar) << "the back during the opening was dropped";
    EXPECT_NE(menu->childByName(ZuvoGUI::INFO_BINTANG), nullptr);
    // Even on an idle menu, state 99 ignores the key.
    ZuvoGUI::STATE = ZuvoGUI::kStateBusy;
    // Makes sure that the menu is not frozen, so that the busy state alone explains why the next
    // key does nothing.
    ASSERT_FALSE(menu->isFrozen());
    w.back();
    w.seconds(0.55f);
    // Nothing here will ever clear the state that was set by hand, so it must still be busy after
    // the wait.
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    EXPECT_NE(menu->childByName(ZuvoGUI::INFO_BINTANG), nullptr);
    EXPECT_EQ(menu->childByName(ZuvoGUI::EXIT), nullptr);
}

TEST(SceneMenuTest, TouchesOutsideTheDialogDoNothingWhileItIsOpen) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    w.back();
    w.seconds(0.55f);
    // Clears the sounds made by opening the dialog, so that the empty list below speaks for the
    // two taps alone.
    w.forgetSounds();
    w.tap(menu->doctor()->worldBoundingBox().center());
    w.tap(GlobalVar::design(603, 218));  // the play button under the dialog
    EXPECT_EQ(menu->doctor()->tag(), SceneMenu::kDoctorIdle);
    EXPECT_TRUE(w.effects().empty());
    // Gives a scene change time to happen, in case the tap had reached the play button.
    w.seconds(0.5f);
    EXPECT_EQ(w.sceneName(), "SceneMenu");
}

// --- The rewarded video --------------------------------------------------------------------------

// Opens the star dialog and taps its watch button; the host is asked for the video.
void askForVideo(MenuWorld& w) {
    // A failed ASSERT ends this helper but not the test that called it. The helper returns with
    // the request made and unanswered, so the caller decides how the host replies.
    ASSERT_TRUE(w.tapImage("ButtonBintang.png"));
    w.seconds(0.55f);
    ASSERT_TRUE(w.tapImage("DialogKonfirmasiLihatVideo/EN_ButtonLihatVideo.png"));
    ASSERT_EQ(w.host().videosShown.size(), 1u);
    // The key tells which reward the answer is for, and it must be set by the time the host is
    // asked.
    EXPECT_EQ(ZuvoVideoAds::CURR_KEY, VideoVar::REWARD1);
}

TEST(SceneMenuTest, VideoSuccessAddsExactlyOneStarAndTheCountShowsIt) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    ZuvoUserData::SaveIntData("UserXP", 4);
    SceneMenu* menu = w.openMenu();
    askForVideo(w);
    w.seconds(1);
    // The menu stays locked for as long as the host has not answered.
    EXPECT_TRUE(menu->isFrozen());
    // Stands in for the host reporting that the video was watched to the end.
    ZuvoVideoAds::onVideoSuccess();
    // 0.15 s to the menu's call-back, then the star arrives 1.35 s into the reward.
    w.seconds(0.15f + 1.3f);
    // 1.45 s after the answer, with the star due at 0.15 + 1.35 = 1.5 s. The menu is already
    // usable while the star is in flight.
    EXPECT_EQ(ZuvoDB::getUserXP(), 4);
    EXPECT_FALSE(menu->isFrozen());
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);
    // Now 1.55 s, so the star has been added and saved.
    w.seconds(0.1f);
    EXPECT_EQ(ZuvoDB::getUserXP(), 5);
    EXPECT_TRUE(w.played("sfx/done_effect2"));
    w.seconds(0.2f);
    // The label is checked a little after the saved number, which changes first.
    EXPECT_EQ(menu->starCount()->string(), "5");
    // A long wait to show that the star is not added a second time.
    w.seconds(3);
    EXPECT_EQ(ZuvoDB::getUserXP(), 5);
    EXPECT_TRUE(menu->buttonMenu()->isEnabled());
}

TEST(SceneMenuTest, VideoCancelRestoresTheMenuWithoutAStar) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    askForVideo(w);
    w.seconds(0.6f);
    ZuvoVideoAds::onVideoCanceled();
    // No time passes between the call and these checks: a cancel frees the menu at once, while a
    // success goes through a short delay.
    EXPECT_FALSE(menu->isFrozen());
    EXPECT_TRUE(menu->buttonMenu()->isEnabled());
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);
    // Well past the 1.5 s a reward would take, so a star given by mistake would show.
    w.seconds(3);
    EXPECT_EQ(ZuvoDB::getUserXP(), 0);
    EXPECT_EQ(menu->starCount()->string(), "0");
    w.back();
    EXPECT_NE(menu->childByName(ZuvoGUI::EXIT), nullptr) << "the menu answers again";
}

TEST(SceneMenuTest, NoAnswerFromTheHostLeavesTheMenuFrozen) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    askForVideo(w);
    // No time limit releases the menu; it waits for the host's answer, even after 20 s.
    w.seconds(20);
    w.back();
    // The button is still visible and gets tapped, but the frozen menu must not act on it.
    ASSERT_TRUE(w.tapImage("SceneMenu/ButtonPlay1.png"));
    w.seconds(1);
    EXPECT_TRUE(menu->isFrozen());
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateBusy);
    EXPECT_EQ(w.sceneName(), "SceneMenu");
    EXPECT_EQ(menu->childByName(ZuvoGUI::EXIT), nullptr);
}

// --- Destinations --------------------------------------------------------------------------------

TEST(SceneMenuTest, EveryDestinationWithItsMusic) {
    REQUIRE_ASSET_TREE();
    struct Case {
        const char* button;
        bool viaExitDialog;
        const char* scene;
        const char* music;  // empty: stopped
    };
    const Case cases[] = {
        {"SceneMenu/ButtonPlay1.png", false, "SceneDaftarPasien", "sfx/gameplay.ogg"},
        {"SceneMenu/ButtonForParents1.png", false, "SceneKhususOrangTua", "sfx/theme.ogg"},
        {"SceneMenu/ButtonTarvoStore.png", false, "SceneTokoZuvo", "sfx/theme.ogg"},
        {"DialogExit/EN_ButtonExit.png", true, "SceneBye", ""},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        w.openMenu();
        EXPECT_EQ(w.sound().musicPath(), "sfx/theme.ogg");
        // The exit button exists only inside the exit dialog, so that has to be opened and settled
        // first.
        if (c.viaExitDialog) {
            w.back();
            w.seconds(0.55f);
        }
        ASSERT_TRUE(w.tapImage(c.button)) << c.button;
        EXPECT_TRUE(w.played("sfx/touch"));
        // The scene changes after a delay, so up to 1 s is allowed for it.
        ASSERT_TRUE(w.until(c.scene, 1)) << c.button << " led to " << w.sceneName();
        bool playing = w.sound().musicState() == lantern::MusicState::Playing;
        // An empty string begins with its end mark, which counts as false; that row asks for
        // silence instead of a track.
        if (*c.music) {
            EXPECT_TRUE(playing) << c.scene;
            EXPECT_EQ(w.sound().musicPath(), c.music) << c.scene;
        } else {
            EXPECT_FALSE(playing) << c.scene;
        }
    }
}

TEST(SceneMenuTest, TwoQuickTapsOnPlayChangeTheSceneOnce) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    ASSERT_TRUE(w.tapImage("SceneMenu/ButtonPlay1.png"));
    // Calls the button's handler directly as the second tap, before a frame can pass, so the guard
    // has to be in the handler itself.
    menu->ButtonPlayCallback(nullptr);
    // One touch sound for two presses shows that the second was turned away before it did
    // anything.
    EXPECT_EQ(w.timesPlayed("sfx/touch"), 1);
    EXPECT_TRUE(w.until("SceneDaftarPasien", 1));
}

TEST(SceneMenuTest, ReviewOpensTheRatingPageAndTheDialogStays) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    SceneMenu* menu = w.openMenu();
    w.back();
    w.seconds(0.55f);
    ASSERT_TRUE(w.tapImage("DialogExit/EN_ButtonReview.png"));
    // MenuHost counts the requests, so no real page is opened.
    EXPECT_EQ(w.host().rates, 1);
    // Asking for a review is not a way out: the dialog must stay open and settled, and its close
    // button must still work afterwards.
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);
    EXPECT_NE(menu->childByName(ZuvoGUI::EXIT), nullptr);
    ASSERT_TRUE(w.tapImage("ButtonClose1.png"));
    w.seconds(0.55f);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);
}

}  // namespace
