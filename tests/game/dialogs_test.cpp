// The shared dialogs over a plain layer: images by language, buttons calling back, closing by
// name, and the star reward's points and timings for one, two and three stars.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "lantern/layer.h"
#include "lantern/log.h"
#include "lantern/scene.h"
#include "menu_fixture.h"
#include "persist/ZuvoDB.h"

namespace {

using menutest::MenuWorld;

// Puts an empty layer on a running scene, on a fixed 1024 by 768 screen. One frame is played
// before a test opens its dialog, so the dialog meets a layer that is already on stage. The
// language, 0 for Indonesian and 1 for English, goes in through the constructor so that it is set
// before the dialog opens.
struct DialogWorld : MenuWorld {
    explicit DialogWorld(int language) : MenuWorld({1024, 768}, language) {
        auto scene = lantern::Scene::create();
        layer = scene->add(lantern::Layer::create());
        stage().runScene(scene);
        stage().frame(gametest::kFrame);
    }
    // Borrowed: the scene keeps the layer among its children, so the pointer is good only while
    // that scene lives.
    lantern::Layer* layer = nullptr;
};

using Open = void (*)(lantern::Node*, std::vector<int>&);

// The call-backs are those of the close, exit and review buttons, in the order of the dialog's
// parameters, and push 1, 2 and 3. The vector is captured by reference, so it has to outlive the
// last tap on the dialog.
void openExit(lantern::Node* l, std::vector<int>& calls) {
    ZuvoGUI::showExit(
        l, [&calls](lantern::MenuItem*) { calls.push_back(1); }, [&calls](lantern::MenuItem*) { calls.push_back(2); },
        [&calls](lantern::MenuItem*) { calls.push_back(3); });
}
void openStar(lantern::Node* l, std::vector<int>& calls) {
    ZuvoGUI::showInfoBintang(
        l, [&calls](lantern::MenuItem*) { calls.push_back(1); }, [&calls](lantern::MenuItem*) { calls.push_back(2); });
}
void openOffline(lantern::Node* l, std::vector<int>& calls) {
    ZuvoGUI::showBukaByVideoOffline(l, [&calls](lantern::MenuItem*) { calls.push_back(1); });
}
void openFailed(lantern::Node* l, std::vector<int>& calls) {
    ZuvoGUI::showBukaByVideoGagal(l, [&calls](lantern::MenuItem*) { calls.push_back(1); });
}

// One row per dialog: how to open it, which images it must show and which buttons answer. The
// table tests loop over the rows, so another dialog is covered by adding an opener and a row.
struct DialogCase {
    const char* name;
    Open open;
    std::vector<const char*> localized;  // Indonesian names; English puts "EN_" before the file name
    std::vector<const char*> shared;     // the same in both languages
    std::vector<const char*> buttons;    // tapped in turn: call-backs 1, 2, ... (Indonesian names)
};

// Built on the first call and then shared. A row lists its buttons by call-back number, not by
// when they pop up: for the exit dialog close, exit and review must give 1, 2 and 3, although
// review is the first to grow.
const std::vector<DialogCase>& dialogCases() {
    static const std::vector<DialogCase> cases = {
        {ZuvoGUI::EXIT,
         &openExit,
         {"Title.png", "DialogExit/TextExit.png", "DialogExit/ButtonReview.png", "DialogExit/ButtonExit.png"},
         {"PanelExit.png", "ButtonClose1.png"},
         {"ButtonClose1.png", "DialogExit/ButtonExit.png", "DialogExit/ButtonReview.png"}},
        {ZuvoGUI::INFO_BINTANG,
         &openStar,
         {"DialogKonfirmasiLihatVideo/TextKonfirmasiLihatVideo.png", "DialogKonfirmasiLihatVideo/ButtonLihatVideo.png",
          "DialogKonfirmasiLihatVideo/TitleDapatkanBintang.png", "ButtonTidak.png"},
         {"PanelExit.png", "DialogKonfirmasiLihatVideo/IconKonfirmasiLihatVideo.png"},
         {"ButtonTidak.png", "DialogKonfirmasiLihatVideo/ButtonLihatVideo.png"}},
        {ZuvoGUI::OPENBY_VIDEO_OFFLINE,
         &openOffline,
         {"DialogKonfirmasiTidakAdaKoneksiInternet/TextKonfirmasiTidakAdaKoneksiInternet.png"},
         {"PanelExit.png", "DialogKonfirmasiTidakAdaKoneksiInternet/IconKonfirmasiTidakAdaKoneksiInternet.png",
          "ButtonOkeA.png"},
         {"ButtonOkeA.png"}},
        {ZuvoGUI::OPENBY_VIDEO_FAILED,
         &openFailed,
         {"DialogVideoGagalDiputar/TextVideoGagalDiputar.png"},
         {"PanelExit.png", "DialogVideoGagalDiputar/IconVideoGagalDiputar.png", "ButtonOkeA.png"},
         {"ButtonOkeA.png"}},
    };
    return cases;
}

// Switches the global language to English and leaves it there, so call it only after the dialog
// under test has been opened. The next world sets its own language again.
std::string english(const std::string& name) {
    GlobalVar::language = 1;
    return ZuvoGUI::localized(name);
}

// The mark belongs after the folder, not at the front of the whole path; a name without a folder
// simply starts with it.
TEST(ZuvoGUITest, LocalizedPutsTheEnglishMarkBeforeTheFileName) {
    GlobalVar::language = 1;
    EXPECT_EQ(ZuvoGUI::localized("DialogExit/TextExit.png"), "DialogExit/EN_TextExit.png");
    EXPECT_EQ(ZuvoGUI::localized("Title.png"), "EN_Title.png");
    GlobalVar::language = 0;
    EXPECT_EQ(ZuvoGUI::localized("DialogExit/TextExit.png"), "DialogExit/TextExit.png");
}

TEST(ZuvoGUITest, EveryDialogShowsItsImagesInTheCurrentLanguage) {
    REQUIRE_ASSET_TREE();
    for (const DialogCase& c : dialogCases()) {
        for (int language : {0, 1}) {
            DialogWorld w(language);
            std::vector<int> calls;
            c.open(w.layer, calls);
            // Long enough for the panel to reach full opacity, which is checked below.
            w.seconds(0.6f);
            lantern::Node* overlay = w.layer->childByName(c.name);
            ASSERT_NE(overlay, nullptr) << c.name;
            EXPECT_EQ(overlay->localZOrder(), ZuvoGUI::kOverlayZ);
            for (const char* id : c.localized) {
                std::string en = english(id);
                // Both names of each pair are looked for in both languages, so a dialog that
                // showed the two versions at once would fail as well as one that showed the wrong
                // one.
                EXPECT_EQ(w.shows(id), language == 0) << c.name << " " << id << " in " << language;
                EXPECT_EQ(w.shows(en), language == 1) << c.name << " " << en << " in " << language;
            }
            for (const char* image : c.shared) EXPECT_TRUE(w.shows(image)) << c.name << " " << image;
            // The loop alone would pass with no panel at all; the shared images checked just
            // before make sure that there is one.
            for (lantern::Node* n : menutest::showing(overlay, "PanelExit.png")) EXPECT_EQ(n->opacity(), 255);
        }
    }
}

// The call-backs only record their number and do not close the dialog, so its buttons can be
// tapped one after another in a single opening.
TEST(ZuvoGUITest, ButtonsCallTheirCallbacksInOrder) {
    REQUIRE_ASSET_TREE();
    for (const DialogCase& c : dialogCases()) {
        DialogWorld w(0);
        std::vector<int> calls;
        c.open(w.layer, calls);
        w.seconds(0.6f);
        std::vector<int> expected;
        for (const char* button : c.buttons) {
            ASSERT_TRUE(w.tapImage(button)) << c.name << " " << button;
            // Grows as 1, 2, 3: with nothing in it yet the size is 0 and 1 is pushed. Comparing
            // whole vectors also catches a button that fires twice or fires another's call-back.
            expected.push_back(int(expected.size()) + 1);
        }
        EXPECT_EQ(calls, expected) << c.name;
    }
}

TEST(ZuvoGUITest, ButtonsPopUpAfterTheirDelays) {
    REQUIRE_ASSET_TREE();
    DialogWorld w(0);
    std::vector<int> calls;
    openExit(w.layer, calls);
    // Review after 0.35 s, exit after 0.4 s, close after 0.45 s, each growing for 0.25 s.
    w.seconds(0.3f);
    for (const char* b : {"DialogExit/ButtonReview.png", "DialogExit/ButtonExit.png", "ButtonClose1.png"}) {
        // An image counts as showing even while its parent is scaled to 0, so the parent's scale
        // is what tells whether the button has popped up.
        auto nodes = menutest::showing(w.layer, b);
        ASSERT_FALSE(nodes.empty()) << b;
        EXPECT_EQ(nodes.front()->parent()->scale(), 0) << b;
    }
    // Now 0.75 s after opening. The exit button started at 0.4 s and is full size from 0.65 s, and
    // even the close button is done at 0.7 s.
    w.seconds(0.45f);
    auto exit = menutest::showing(w.layer, "DialogExit/ButtonExit.png");
    EXPECT_FLOAT_EQ(exit.front()->parent()->scale(), 1);
    // The exit button keeps screen x 150 whatever the margin.
    EXPECT_NEAR(exit.front()->parent()->position().x, 150, 0.01);
}

TEST(ZuvoGUITest, CloseDialogFadesItOutAndRemovesItAfterHalfASecond) {
    REQUIRE_ASSET_TREE();
    DialogWorld w(1);
    std::vector<int> calls;
    openStar(w.layer, calls);
    w.seconds(0.6f);
    lantern::Node* overlay = w.layer->childByName(ZuvoGUI::INFO_BINTANG);
    ASSERT_NE(overlay, nullptr);
    ZuvoGUI::closeDialog(w.layer, ZuvoGUI::INFO_BINTANG);
    // Closing takes the name away at once while the node stays in the layer for the fade, so a
    // lookup by name and the child count disagree until the removal.
    EXPECT_EQ(w.layer->childByName(ZuvoGUI::INFO_BINTANG), nullptr) << "no longer found by its name";
    w.seconds(0.3f);
    // The overlay pointer is still good here, 0.3 s after the close, because the layer holds the
    // node until 0.5 s. It must not be used after the next wait, which goes on to 0.55 s.
    for (const auto& child : overlay->children()) EXPECT_EQ(child->opacity(), 0);
    EXPECT_EQ(w.layer->childCount(), 1u);
    w.seconds(0.25f);
    EXPECT_EQ(w.layer->childCount(), 0u);
    EXPECT_FALSE(w.shows("DialogKonfirmasiLihatVideo/EN_TextKonfirmasiLihatVideo.png"));
}

// No dialog is opened, so this test does without the asset tree.
TEST(ZuvoGUITest, ClosingADialogThatIsNotOpenIsLoggedAndHarmless) {
    DialogWorld w(0);
    const std::string log = w.dir() + "log.txt";
    lantern::setLogFile(log);
    ZuvoGUI::closeDialog(w.layer, ZuvoGUI::EXIT);
    ZuvoGUI::closeDialog(nullptr, ZuvoGUI::EXIT);
    lantern::setLogFile("");
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One line for each of the two calls: closing on a null layer is logged too, not passed over
    // silently.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("DialogExit"), std::string::npos) << lines[0];
    // Longer than the 0.5 s that a real closing takes, so a late effect of the call would show up
    // in the child count.
    w.seconds(0.6f);
    EXPECT_EQ(w.layer->childCount(), 0u);
}

// --- Star reward ---------------------------------------------------------------------------------

TEST(ZuvoGUITest, EachArrivingStarAddsOnePointOnItsTime) {
    REQUIRE_ASSET_TREE();
    for (int stars : {1, 2, 3}) {
        DialogWorld w(0);
        // The points are written straight into the saved data and read back through ZuvoDB, so
        // both must work on the same stored value.
        ZuvoUserData::SaveIntData("UserXP", 10);
        ZuvoGUI::showResultBintang(w.layer, stars);
        // Seconds since the reward was shown, kept so that each wait can be worked out from the
        // last check.
        float t = 0;
        for (int i = 0; i < stars; ++i) {
            // Star i lands 1.35 + 0.5 i s after the call.
            float arrival = 1.35f + 0.5f * float(i);
            EXPECT_NEAR(ZuvoGUI::starArrivalSeconds(i), arrival, 1e-6);
            // Stops 0.05 s before the star lands, and the next wait ends 0.05 s after. For the
            // second star, with t at 1.40 and arrival at 1.85, this waits 0.40 s and stands at
            // 1.80 s.
            w.seconds(arrival - 0.05f - t);
            EXPECT_EQ(ZuvoDB::getUserXP(), 10 + i) << stars << " stars, star " << i;
            w.seconds(0.1f);
            EXPECT_EQ(ZuvoDB::getUserXP(), 11 + i) << stars << " stars, star " << i;
            t = arrival + 0.05f;
        }
        EXPECT_EQ(w.timesPlayed("sfx/done_effect1"), stars);
        EXPECT_EQ(w.timesPlayed("sfx/done_effect2"), stars);
        w.seconds(3);
        EXPECT_EQ(ZuvoDB::getUserXP(), 10 + stars) << "no more than one point a star";
        EXPECT_EQ(w.layer->childCount(), 0u) << "the overlay removed itself";
    }
}

// With one or three stars the overlay goes 0.1 s after the last arrival (1.35 and 2.35 s). With
// two it stays 0.6 s past the arrival at 1.85 s. Three stars also come without the dark overlay
// and the glow.
TEST(ZuvoGUITest, RewardOverlayLastsByTheNumberOfStars) {
    REQUIRE_ASSET_TREE();
    struct Case {
        int stars;
        float lasts;
        uint8_t overlayOpacity;
        bool glowVisible;
    };
    for (Case c : {Case{1, 1.45f, 155, true}, Case{2, 2.45f, 155, true}, Case{3, 2.45f, 0, false}}) {
        DialogWorld w(0);
        ZuvoGUI::showResultBintang(w.layer, c.stars);
        ASSERT_EQ(w.layer->childCount(), 1u);
        auto* overlay = w.layer->children().front().get();
        EXPECT_EQ(overlay->localZOrder(), ZuvoGUI::kOverlayZ);
        EXPECT_EQ(overlay->opacity(), c.overlayOpacity) << c.stars;
        EXPECT_EQ(!menutest::showing(overlay, "SceneResult/Glow.png").empty(), c.glowVisible) << c.stars;
        // The star images are all there from the start, although they land half a second apart.
        EXPECT_EQ(menutest::showing(overlay, "Bintang.png").size(), size_t(c.stars));
        w.seconds(c.lasts - 0.05f);
        EXPECT_EQ(w.layer->childCount(), 1u) << c.stars;
        w.seconds(0.1f);
        EXPECT_EQ(w.layer->childCount(), 0u) << c.stars;
    }
}

TEST(ZuvoGUITest, RewardCounterSitsOverTheMenuStarAndCountsUp) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
        // Uses MenuWorld directly because DialogWorld is tied to one screen size, and the
        // counter's place depends on the width.
        MenuWorld w(screen);
        auto scene = lantern::Scene::create();
        lantern::Layer* layer = scene->add(lantern::Layer::create());
        w.stage().runScene(scene);
        w.stage().frame(gametest::kFrame);
        // Has to be saved before the reward is shown, since the counter starts from the stored
        // points.
        ZuvoUserData::SaveIntData("UserXP", 41);
        ZuvoGUI::showResultBintang(layer, 1);
        lantern::Node* overlay = layer->children().front().get();
        auto icons = menutest::showing(overlay, "ButtonBintang.png");
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_NEAR(icons.front()->position().x, 965 + 2 * GlobalVar::relativeSize.x, 0.01);
        // Both formulas must give the same x, which holds when relativeSize.x is half of the width
        // beyond 1024. At a width of 1024 it is 0 and both give 965.
        EXPECT_NEAR(icons.front()->position().x, GlobalVar::winSize.width - 59, 0.01);
        lantern::Label* count = nullptr;
        for (const auto& c : overlay->children()) {
            // The counter is found by its type, as the overlay's label; with several labels among
            // the children the last would win.
            if (auto* l = dynamic_cast<lantern::Label*>(c.get())) count = l;
        }
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->string(), "41");
        // Between the arrival at 1.35 s and the overlay's removal at 1.45 s. A longer wait would
        // leave the overlay and label pointers dangling.
        w.seconds(1.4f);
        EXPECT_EQ(count->string(), "42");
        // The single star flies from the centre.
        auto star = menutest::showing(overlay, "Bintang.png");
        EXPECT_TRUE(star.empty()) << "hidden once it arrived";
    }
}

}  // namespace
