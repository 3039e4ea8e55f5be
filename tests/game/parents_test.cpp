// The parents' menu and the information page, played as a grown-up would: what each shows by
// language, the music and language switches, the links and their guards, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "grownups_fixture.h"
#include "lantern/label.h"
#include "lantern/menu.h"
#include "lantern/random.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "scenes/parents/SceneInfo.h"
#include "scenes/parents/SceneKhususOrangTua.h"

namespace {

using grownups::GrownUpsWorld;

// A path counts only while the music is playing, so a theme that was stopped but is still loaded
// reads as "none".
std::string musicNow(GrownUpsWorld& w) {
    return w.sound().musicState() == lantern::MusicState::Playing ? w.sound().musicPath() : "none";
}

// Null when the main layer is of another class, so it is asked only while the parents' menu is up.
SceneKhususOrangTua* parentsMenu(GrownUpsWorld& w) { return dynamic_cast<SceneKhususOrangTua*>(w.stage().mainLayer()); }

TEST(SceneKhususOrangTuaTest, ShowsTheImagesOfTheLanguageAndTheVersion) {
    REQUIRE_ASSET_TREE();
    struct Case {
        int language;
        std::vector<const char*> shown;
    };
    // Language 0 is Indonesian and 1 English. The info text has one image for both, the others
    // change with the language.
    const Case cases[] = {
        {0,
         {"DialogKhususOrangTua/TextMusik.png", "DialogKhususOrangTua/TextKhususOrangTua.png",
          "TitleHaloAyahDanBunda.png", "DialogKhususOrangTua/ButtonID.png", "DialogKhususOrangTua/TextInfo.png"}},
        {1,
         {"DialogKhususOrangTua/EN_TextMusik.png", "DialogKhususOrangTua/EN_TextKhususOrangTua.png",
          "EN_TitleHaloAyahDanBunda.png", "DialogKhususOrangTua/ButtonEN.png", "DialogKhususOrangTua/TextInfo.png"}},
    };
    for (const Case& c : cases) {
        GrownUpsWorld w(c.language, {1920, 1080});
        w.open(SceneKhususOrangTua::scene(), 1.2f);
        for (const char* image : c.shown) EXPECT_TRUE(w.shows(image)) << image;
        lantern::Label* version = parentsMenu(w)->versionLabel();
        EXPECT_EQ(version->textContent(), "v9.8.7");
        // In the bottom right corner of the visible screen, whatever its width.
        const lantern::Rect box = version->worldBoundingBox();
        // The y axis points up, so the bottom right corner means a large minX and a small maxY.
        EXPECT_GT(box.minX(), GlobalVar::winSize.width - 200);
        EXPECT_LE(box.maxX(), GlobalVar::winSize.width);
        EXPECT_GE(box.minY(), 0);
        EXPECT_LT(box.maxY(), 60);
        // The title has come down to its place.
        EXPECT_TRUE(w.tapImage(c.language ? "EN_TitleHaloAyahDanBunda.png" : "TitleHaloAyahDanBunda.png"));
    }
}

TEST(SceneKhususOrangTuaTest, MusicSwitchStopsAndStartsTheThemeAndIsKept) {
    REQUIRE_ASSET_TREE();
    // Run from both states, so the first tap stops the theme in one round and starts it in the
    // other, and the second tap undoes it.
    for (bool enabledOnEntry : {true, false}) {
        GrownUpsWorld w;
        // Set before the menu opens, because the switch takes its first position from this
        // setting.
        ZuvoAudio::setMusicEnabled(enabledOnEntry);
        // There has to be a playing theme, or the silence checked after the tap would prove
        // nothing.
        if (enabledOnEntry) ZuvoAudio::playMainTheme();
        w.open(SceneKhususOrangTua::scene(), 0.6f);
        auto* toggle = parentsMenu(w)->musicToggle();
        EXPECT_EQ(toggle->selectedIndex(),
                  enabledOnEntry ? SceneKhususOrangTua::kMusicOn : SceneKhususOrangTua::kMusicOff);
        // The plate around the switch works as the switch does.
        w.tap(GlobalVar::design(418 + 80, 207));
        EXPECT_EQ(ZuvoAudio::isMusicEnabled(), !enabledOnEntry);
        // The fallback is the value on entry, the opposite of what is expected, so a setting that
        // was never stored fails here instead of passing by its default.
        EXPECT_EQ(w.store().getBool("MUSIC", enabledOnEntry), !enabledOnEntry);
        EXPECT_EQ(musicNow(w), enabledOnEntry ? "none" : "sfx/theme.ogg");
        EXPECT_TRUE(
            w.shows(enabledOnEntry ? "DialogKhususOrangTua/IconMusikOff.png" : "DialogKhususOrangTua/IconMusikOn.png"));
        EXPECT_TRUE(w.played("sfx/touch"));
        // The icon has changed by now, so the second tap looks for the new one. It lands on the
        // switch itself where the first landed on its plate, and brings the entry setting back.
        w.tapImage(enabledOnEntry ? "DialogKhususOrangTua/IconMusikOff.png" : "DialogKhususOrangTua/IconMusikOn.png");
        EXPECT_EQ(ZuvoAudio::isMusicEnabled(), enabledOnEntry);
    }
}

TEST(SceneKhususOrangTuaTest, BackIgnoredInTheOpeningThenReturnsToTheMenu) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    // 0.3 s is still inside the opening, where the back key and the close button must both be
    // ignored.
    w.open(SceneKhususOrangTua::scene(), 0.3f);
    w.back();
    w.tapImage("ButtonClose1.png");
    // Time for a wrongly accepted touch to show itself as a change of scene. It also brings the
    // menu to about 0.6 s, past its opening, so the next back key works.
    w.seconds(0.3f);
    EXPECT_EQ(w.sceneName(), "SceneKhususOrangTua");
    w.back();
    EXPECT_TRUE(w.until("SceneMenu", 1));
}

TEST(SceneKhususOrangTuaTest, LanguageButtonSwitchesAndRestartsAtTheSplash) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        GrownUpsWorld w(language);
        // Started so that the silence after the switch shows the theme was stopped.
        ZuvoAudio::playMainTheme();
        w.open(SceneKhususOrangTua::scene(), 1);
        ASSERT_TRUE(w.tapImage(language ? "DialogKhususOrangTua/ButtonEN.png" : "DialogKhususOrangTua/ButtonID.png"));
        // The button flips between the two languages, 0 to 1 and 1 to 0. The new one must be in
        // memory and in the database.
        EXPECT_EQ(GlobalVar::language, 1 - language);
        EXPECT_EQ(ZuvoDB::getLanguage(), 1 - language);
        EXPECT_EQ(musicNow(w), "none");
        EXPECT_TRUE(w.until("SceneSplash", 1));
    }
}

TEST(SceneKhususOrangTuaTest, InfoPlateOpensTheInfoPageAndItsCloseComesBack) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    w.open(SceneKhususOrangTua::scene(), 1);
    w.tap(GlobalVar::design(718 + 60, 207));
    // The menu freezes at the first tap, and that is what turns the second one away: the touch
    // sound is heard once, not twice.
    EXPECT_TRUE(parentsMenu(w)->isFrozen());
    w.tap(GlobalVar::design(718 + 60, 207));  // a second tap while it closes changes nothing
    EXPECT_EQ(w.timesPlayed("sfx/touch"), 1);
    ASSERT_TRUE(w.until("SceneInfo", 1));
    w.seconds(0.1f);
    ASSERT_TRUE(w.tapImage("ButtonClose1.png"));
    w.back();  // already closing
    // One sound for the plate and one for the close button. The back key after it adds none, as
    // the page is already leaving.
    EXPECT_EQ(w.timesPlayed("sfx/touch"), 2);
    EXPECT_TRUE(w.until("SceneKhususOrangTua", 1));
}

// Null once another layer is up, so it is asked only while the page is showing.
SceneInfo* infoPage(GrownUpsWorld& w) { return dynamic_cast<SceneInfo*>(w.stage().mainLayer()); }

TEST(SceneInfoTest, EveryLinkOpensItsAddressOnceAfterItsAnimation) {
    REQUIRE_ASSET_TREE();
    struct Case {
        const char* button;
        const char* address;  // empty: the mail composer
        // Left empty for the links that report no event.
        std::pair<std::string, std::string> event;
    };
    // Kept in a local for the whole test, because the cases hold c_str() pointers into its
    // strings. Calling exampleMaker() inside the table would leave them dangling.
    const MakerSettings maker = grownups::exampleMaker();
    const Case cases[] = {
        {"DialogInfo/ButtonFacebook.png", maker.facebook.c_str(), {"Button", "Facebook"}},
        {"DialogInfo/ButtonGoogle.png", maker.googlePlus.c_str(), {"Button", "GooglePlus"}},
        {"DialogInfo/ButtonTwitter.png", maker.twitter.c_str(), {"Button", "Twitter"}},
        {"DialogInfo/ButtonInstagram.png", maker.instagram.c_str(), {"Button", "Instagram"}},
        {"DialogInfo/EN_ButtonZuvo.png", maker.site.c_str(), {}},
        {"DialogInfo/ButtonMail.png", "", {}},
    };
    for (const Case& c : cases) {
        GrownUpsWorld w;
        w.open(SceneInfo::scene(), 1.5f);
        ASSERT_TRUE(w.tapImage(c.button)) << c.button;
        EXPECT_TRUE(w.played("sfx/touch"));
        EXPECT_TRUE(w.host().opened.empty()) << "opened before its animation";
        // A second tap, on any link, while the first one's animation runs does nothing.
        w.tapImage("DialogInfo/ButtonTwitter.png");
        w.tapImage(c.button);
        // Lets the animation end, and with it the one link that was taken.
        w.seconds(0.5f);
        const bool mail = std::string(c.address).empty();
        EXPECT_EQ(w.host().mails, mail ? 1 : 0) << c.button;
        // The whole list is compared, so an address opened twice, or Twitter's from the second
        // tap, fails as well as a missing one.
        EXPECT_EQ(w.host().opened, mail ? std::vector<std::string>{} : std::vector<std::string>{c.address});
        if (c.event.first.empty()) {
            EXPECT_TRUE(w.host().events.empty()) << c.button;
        } else {
            EXPECT_EQ(w.host().events, (std::vector<std::pair<std::string, std::string>>{c.event}));
        }
        // The page opens to touches again once the link is done.
        EXPECT_FALSE(infoPage(w)->isFrozen());
    }
}

// The animation holds off other links but not the way out: closing wins, and the link still
// waiting for its animation is dropped.
TEST(SceneInfoTest, CloseDuringALinksAnimationLeavesAndTheLinkStaysShut) {
    REQUIRE_ASSET_TREE();
    for (bool byBackKey : {false, true}) {
        GrownUpsWorld w;
        w.open(SceneInfo::scene(), 1.5f);
        ASSERT_TRUE(w.tapImage("DialogInfo/ButtonFacebook.png"));
        if (byBackKey) w.back();
        else ASSERT_TRUE(w.tapImage("ButtonClose1.png"));
        EXPECT_TRUE(w.until("SceneKhususOrangTua", 1));
        EXPECT_TRUE(w.host().opened.empty());
    }
}

TEST(SceneInfoTest, TheFourPlatesTurnAlikeWithinAVisit) {
    REQUIRE_ASSET_TREE();
    std::vector<float> turns;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        GrownUpsWorld w;
        // Seeded before the page is made, so that each round can draw a different turning speed.
        lantern::random::seed(seed);
        // Three seconds of turning, enough for different speeds to show as different angles.
        w.open(SceneInfo::scene(), 3);
        const float first = infoPage(w)->plate(SceneInfo::kGoogle)->rotation();
        for (auto p : {SceneInfo::kFacebook, SceneInfo::kTwitter, SceneInfo::kInstagram}) {
            EXPECT_FLOAT_EQ(infoPage(w)->plate(p)->rotation(), first);
        }
        turns.push_back(first);
    }
    // Finds the first two neighbours that differ, and gives end() only when all four are equal.
    // Turns of 5, 5, 7, 5 pass at the second 5, so some seeds may draw the same speed.
    EXPECT_NE(std::adjacent_find(turns.begin(), turns.end(), std::not_equal_to<>()), turns.end())
        << "every visit turned at the same speed";
}

// Unlike the parents' menu, which ignores the back key while it opens, this page must obey it
// after 0.1 s.
TEST(SceneInfoTest, TakesInputDuringItsOpening) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    w.open(SceneInfo::scene(), 0.1f);
    EXPECT_FALSE(infoPage(w)->isFrozen());
    w.back();
    EXPECT_TRUE(w.until("SceneKhususOrangTua", 1));
}

}  // namespace
