// The patient roster played headless: a new day's reveal and store, the restore after a restart,
// finished cards, the end of a day, a damaged stored day, the touch rules, date and exits.
#include <gtest/gtest.h>

#include <set>

#include "clinic_fixture.h"
#include "lantern/assets_report.h"
#include "lantern/label.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

using clinictest::ClinicWorld;

// Turns the raw place of row slot i into stage coordinates, so the same value serves to compare a
// card's position and to tap it. Slots run from 0 to 2 and follow the order of the day, not the
// patient's number; i is not checked.
lantern::Vec2 slot(int i) {
    auto s = SceneDaftarPasien::kRowSlots[size_t(i)];
    return GlobalVar::design(s.x, s.y);
}

// The keys count from 1 while the stored patients count from 0. The default -1 is no patient, so a
// missing key cannot pass for patient 0.
std::array<int, 3> storedDay() {
    return {ZuvoUserData::LoadIntData("pasien1", -1), ZuvoUserData::LoadIntData("pasien2", -1),
            ZuvoUserData::LoadIntData("pasien3", -1)};
}

// Writes a whole day as an earlier run would have left it. Tests call it before running the scene,
// which reads the day as it starts. In `done`, 0 is a patient still waiting and 1 is one either
// finished or not of this day. `generated` is set to true here, so a test that wants false must
// overwrite it afterwards.
void storeDay(std::array<int, 3> day, std::array<int, 6> done) {
    ZuvoUserData::SaveBoolData("generated", true);
    for (int i = 0; i < 3; ++i) ZuvoUserData::SaveIntData("pasien" + std::to_string(i + 1), day[size_t(i)]);
    for (int i = 0; i < 6; ++i) ZuvoUserData::SaveIntData("done" + std::to_string(i), done[size_t(i)]);
}

TEST(SceneDaftarPasienTest, FirstStartRevealsThreePatientsAndStoresTheDay) {
    REQUIRE_ASSET_TREE();
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        ClinicWorld w({1024, 768}, seed);
        w.run(SceneDaftarPasien::scene());
        auto* roster = w.main<SceneDaftarPasien>();
        ASSERT_NE(roster, nullptr);
        EXPECT_TRUE(ZuvoUserData::LoadBoolData("generated", false));
        auto day = storedDay();
        // Three members left in the set prove that no patient was drawn twice. Below, count(i)
        // serves as the test for belonging to the day.
        std::set<int> distinct(day.begin(), day.end());
        ASSERT_EQ(distinct.size(), 3u) << seed;
        for (int i = 0; i < 6; ++i) {
            // Patients outside the day are marked 1 as if finished: a day of 4, 0 and 2 gives the
            // marks 0, 1, 0, 1, 0, 1. The store and the marks in memory must agree.
            EXPECT_EQ(ZuvoUserData::LoadIntData("done" + std::to_string(i), -1), distinct.count(i) ? 0 : 1) << i;
            EXPECT_EQ(CustomVar::patientDone[size_t(i)], distinct.count(i) ? 0 : 1);
        }
        // The first patient's silhouette fades from 0.5 s for 0.5 s: half gone at 0.75 s.
        const auto silhouetteOf = [&](int card) -> lantern::Node* {
            // A silhouette shows the same picture as its card, so the search by picture finds both
            // and the card itself is passed over. The result is null when no silhouette is left,
            // so the caller asserts before reading the opacity.
            for (lantern::Node* n :
                 clinictest::nodesShowing(w.stage().runningScene(), roster->card(card)->imageName())) {
                if (n != roster->card(card)) return n;
            }
            return nullptr;
        };
        w.seconds(0.75f);
        ASSERT_NE(silhouetteOf(day[0]), nullptr);
        // The fade covers 255 steps in 0.5 s, so the tolerance of 10 is worth about 0.02 s of it.
        EXPECT_NEAR(silhouetteOf(day[0])->opacity(), 128, 10) << seed;
        EXPECT_EQ(silhouetteOf(day[2])->opacity(), 255) << "the third waits until 1 s";
        // Still at their grid places until 1.5 s, in the row at 2 s; the others hidden.
        w.seconds(0.65f);
        EXPECT_NE(roster->card(day[0])->position(), slot(0));
        // Moves the time from 1.4 s, just before the cards set off, to 2.1 s, just after they have
        // arrived.
        w.seconds(0.7f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(roster->card(day[size_t(i)])->position(), slot(i));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(roster->card(i)->isVisible(), distinct.count(i) == 1) << i;
        // Silhouettes of the others are gone, those of the three faded out.
        EXPECT_EQ(clinictest::nodesShowing(w.stage().runningScene(), "SceneDaftarPasien/Patient1Ali.png").size(),
                  distinct.count(0) ? 2u : 1u);
    }
}

TEST(SceneDaftarPasienTest, TouchesWaitForTheEntranceOfANewDay) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    w.run(SceneDaftarPasien::scene());
    auto day = storedDay();
    w.seconds(1.9f);  // the cards stand almost in the row; the scene is still frozen
    w.tap(slot(1));
    EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
    EXPECT_FALSE(w.played("sfx/button"));
    // At 2.1 s the freeze of 2 s is over, and the same tap that did nothing before now counts.
    w.seconds(0.2f);
    w.tap(slot(1));
    EXPECT_TRUE(w.played("sfx/button"));
    // IdPelanggan counts from 1 and the stored day from 0, so patient 4 is handed on as 5.
    EXPECT_EQ(CustomVar::IdPelanggan, day[1] + 1);
    EXPECT_EQ(ZuvoGUI::LASTSCENE, SceneRiwayatPasien::kFromRoster);
    ASSERT_TRUE(w.stage().isInTransition());
    // While the scene changes, the running scene is the transition itself, which is how its style
    // and length can be read. The cast gives null if another kind of scene is running.
    auto* turn = dynamic_cast<lantern::TransitionScene*>(w.stage().runningScene());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->transition().style, lantern::Transition::Style::PageTurn);
    EXPECT_FLOAT_EQ(turn->transition().duration, 0.75f);
    EXPECT_FALSE(turn->transition().backwards);
    EXPECT_TRUE(w.until("SceneRiwayatPasien", 1));
}

TEST(SceneDaftarPasienTest, RestoredDayKeepsOrderAndGreysTheFinished) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    storeDay({4, 0, 2}, {1, 1, 0, 1, 0, 1});  // Ali finished, Tito and Dika to treat
    w.run(SceneDaftarPasien::scene());
    auto* roster = w.main<SceneDaftarPasien>();
    // The done marks cannot tell patient 0, who is finished, from 1, 3 and 5, who are not of this
    // day. Only the three patient keys hold that, and the order too: a day rebuilt by number would
    // come out as 0, 2, 4.
    EXPECT_EQ(CustomVar::patient, (std::array<int, 3>{4, 0, 2}));
    w.seconds(0.1f);
    // The cards enter one by one, each with a pop. The counts are running totals, read at 0.1 s,
    // 0.35 s and 0.6 s.
    EXPECT_EQ(w.timesPlayed("sfx/pop"), 1);
    w.seconds(0.25f);
    EXPECT_EQ(w.timesPlayed("sfx/pop"), 2);
    w.seconds(0.25f);
    EXPECT_EQ(w.timesPlayed("sfx/pop"), 3);
    // Brings the time to 1.6 s, past the 1.5 s for which a restored day refuses touches.
    w.seconds(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(roster->card(std::array{4, 0, 2}[size_t(i)])->position(), slot(i));
    for (int i : {1, 3, 5}) EXPECT_FALSE(roster->card(i)->isVisible()) << i;
    EXPECT_EQ(roster->card(0)->color(), SceneDaftarPasien::kFinishedTint);
    EXPECT_EQ(roster->card(4)->color(), (lantern::Color3B{255, 255, 255}));
    EXPECT_TRUE(ZuvoUserData::LoadBoolData("generated", false));
    EXPECT_EQ(storedDay(), (std::array<int, 3>{4, 0, 2}));  // nothing new chosen
    // The finished card ignores a tap; a waiting one takes it.
    w.tap(slot(1));
    EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
    // The ignored tap must not lock the scene, or the tap on the waiting card below would be lost.
    EXPECT_FALSE(roster->isFrozen());
    w.tap(slot(2));
    EXPECT_EQ(CustomVar::IdPelanggan, 3);
    EXPECT_TRUE(w.until("SceneRiwayatPasien", 1));
}

TEST(SceneDaftarPasienTest, RestoreRefusesTouchesForItsEntrance) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    storeDay({1, 2, 3}, {1, 0, 0, 0, 1, 1});
    w.run(SceneDaftarPasien::scene());
    // The two taps at 1.3 s and 1.6 s stand on either side of the 1.5 s limit. The first must
    // leave no trace, not even the button sound.
    w.seconds(1.3f);
    w.tap(slot(0));
    EXPECT_FALSE(w.played("sfx/button"));
    w.seconds(0.3f);
    w.tap(slot(0));
    EXPECT_TRUE(w.played("sfx/button"));
    EXPECT_EQ(CustomVar::IdPelanggan, 2);
}

// A stored day, and whether the roster must throw it away and draw another. `generated` is a field
// of its own because storeDay always writes true.
struct DayCase {
    const char* what;
    bool generated;
    std::array<int, 3> day;
    std::array<int, 6> done;
    bool newDay;
};

// A stored day is kept when it is marked as generated, names three different patients from 0 to 5
// and has one still waiting. Each case that expects a new day breaks one of these conditions.
TEST(SceneDaftarPasienTest, ChoosesANewDayOnlyWhenNoneIsOpen) {
    REQUIRE_ASSET_TREE();
    const DayCase cases[] = {
        {"day over", true, {0, 1, 2}, {1, 1, 1, 1, 1, 1}, true},
        {"never generated", false, {0, 1, 2}, {0, 0, 0, 1, 1, 1}, true},
        {"one left", true, {5, 3, 1}, {1, 1, 1, 1, 1, 0}, false},
        {"patient out of range", true, {0, 9, 2}, {0, 1, 0, 1, 1, 1}, true},
        {"patient twice", true, {2, 2, 4}, {1, 1, 0, 1, 0, 1}, true},
    };
    for (const DayCase& c : cases) {
        ClinicWorld w;
        storeDay(c.day, c.done);
        // Must come after storeDay, which has just set the flag to true.
        ZuvoUserData::SaveBoolData("generated", c.generated);
        w.run(SceneDaftarPasien::scene());
        int waiting = 0;
        // A fresh day has three waiting, the kept one only patient 5. The damaged days start with
        // two waiting, so 3 proves a new draw. The day never generated already has three, so there
        // the freeze checked below tells the difference.
        for (int i = 0; i < 6; ++i) waiting += CustomVar::patientDone[size_t(i)] == 0;
        EXPECT_EQ(waiting, c.newDay ? 3 : 1) << c.what;
        EXPECT_TRUE(ZuvoUserData::LoadBoolData("generated", false)) << c.what;
        // Only a kept day can be compared, since a new draw may give any three patients.
        if (!c.newDay) {
            EXPECT_EQ(storedDay(), c.day) << c.what;
        }
        // A new day freezes for 2 s, a restored one for 1.5 s.
        w.seconds(1.6f);
        EXPECT_EQ(w.main<SceneDaftarPasien>()->isFrozen(), c.newDay) << c.what;
    }
}

TEST(SceneDaftarPasienTest, APressDraggedOffTheCardChoosesNobody) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    storeDay({0, 1, 2}, {0, 0, 0, 1, 1, 1});
    w.run(SceneDaftarPasien::scene());
    w.seconds(2);
    auto* roster = w.main<SceneDaftarPasien>();
    w.stage().touchDown(slot(0));
    w.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(roster->card(0)->scale(), 0.8f);
    w.stage().touchMove(slot(0) + lantern::Vec2{0, 300});
    w.stage().frame(gametest::kFrame);
    EXPECT_FLOAT_EQ(roster->card(0)->scale(), 1.0f);
    w.stage().touchUp(slot(0) + lantern::Vec2{0, 300});
    w.seconds(0.5f);
    EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
    // The abandoned press must leave the scene open to touches, which the second half of this test
    // relies on.
    EXPECT_FALSE(roster->isFrozen());
    // Dragged back onto another waiting card and released there: that one is chosen.
    w.stage().touchDown(slot(0));
    w.stage().frame(gametest::kFrame);
    w.stage().touchMove(slot(2));
    w.stage().frame(gametest::kFrame);
    // The pressed look follows the finger: the card now under it shrinks to 0.8 and the one it
    // left returns to full size.
    EXPECT_FLOAT_EQ(roster->card(2)->scale(), 0.8f);
    EXPECT_FLOAT_EQ(roster->card(0)->scale(), 1.0f);
    w.stage().touchUp(slot(2));
    w.stage().frame(gametest::kFrame);
    EXPECT_EQ(CustomVar::IdPelanggan, 3);
    EXPECT_FLOAT_EQ(roster->card(2)->scale(), 0.8f);  // keeps the pressed look until replaced
}

TEST(SceneDaftarPasienTest, CloseAndBackReturnToTheMenuWithTheMainTheme) {
    REQUIRE_ASSET_TREE();
    for (bool useBackKey : {false, true}) {
        ClinicWorld w;
        storeDay({0, 1, 2}, {0, 0, 0, 1, 1, 1});
        w.run(SceneDaftarPasien::scene());
        w.back();  // frozen during the entrance: ignored
        EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
        w.seconds(1.6f);
        // The Back key and the close button must have the same effect, so both runs share the
        // checks that follow.
        if (useBackKey) w.back();
        else w.tapNode(w.main<SceneDaftarPasien>()->buttonMenu()->children().front().get());
        EXPECT_TRUE(w.played("sfx/touch"));
        // The main theme is already set when the way out is chosen, before the menu has been
        // reached.
        EXPECT_EQ(w.sound().musicPath(), "sfx/theme.ogg");
        w.stage().frame(gametest::kFrame);
        auto* fade = dynamic_cast<lantern::TransitionScene*>(w.stage().runningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->transition().style, lantern::Transition::Style::Fade);
        EXPECT_FLOAT_EQ(fade->transition().duration, 0.5f);
        EXPECT_TRUE(w.until("SceneMenu", 1));
    }
}

struct DateCase {
    int day, month, year, language;
    const char* text;
};

// dateText needs no scene, so this test runs without the assets. Months count from 1, so 5 is Mei
// or May, and days carry no leading zero.
TEST(SceneDaftarPasienTest, DateLabelNamesTheMonthInTheLanguage) {
    const DateCase cases[] = {
        {1, 5, 2026, 0, "1 - Mei - 2026"},    {1, 5, 2026, 1, "1 - May - 2026"},  {17, 8, 2025, 0, "17 - Agt - 2025"},
        {17, 8, 2025, 1, "17 - Aug - 2025"},  {3, 10, 2027, 0, "3 - Okt - 2027"}, {31, 12, 2026, 0, "31 - Des - 2026"},
        {31, 12, 2026, 1, "31 - Dec - 2026"}, {9, 1, 2030, 1, "9 - Jan - 2030"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(SceneDaftarPasien::dateText(c.day, c.month, c.year, c.language), c.text);
}

TEST(SceneDaftarPasienTest, ShowsTheHostsDateAndTheTitleOfTheLanguage) {
    REQUIRE_ASSET_TREE();
    struct Case {
        int language;
        CalendarDate today;
        const char* text;
    };
    // The last case gives the host an empty date: the label must then stay blank, while the title
    // is still shown.
    const Case cases[] = {{0, {1, 5, 2026}, "1 - Mei - 2026"}, {1, {17, 8, 2025}, "17 - Aug - 2025"}, {1, {}, ""}};
    for (const Case& c : cases) {
        ClinicWorld w;
        GlobalVar::language = c.language;
        // Language and date are set before the scene runs, because the label and title are checked
        // straight after its start.
        w.host().date = c.today;
        w.run(SceneDaftarPasien::scene());
        EXPECT_EQ(w.main<SceneDaftarPasien>()->dateLabel()->string(), c.text);
        const char* title =
            c.language ? "SceneDaftarPasien/EN_TitlePatients.png" : "SceneDaftarPasien/TitlePatients.png";
        EXPECT_EQ(clinictest::nodesShowing(w.stage().runningScene(), title).size(), 1u);
    }
}

}  // namespace
