// Text fits its panel: on every screen built so far, each text image and label lies inside its
// panel's border and no two texts of a panel overlap, in both languages, at 4:3 and at 16:9.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clinic_fixture.h"
#include "lantern/label.h"
#include "lantern/layer.h"
#include "lantern/scene.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/front/SceneBahasa.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

using clinictest::ClinicWorld;

// One panel's image name and frame width. The name is what the test looks for among the shown
// nodes, and the width feeds the inset that marks off the room for text.
struct Panel {
    const char* image;
    float border;  // the panel's frame line, in image points (assets/images.txt)
};
constexpr Panel kRosterPanel{"PanelTestWarna.png", 10};
constexpr Panel kDialogPanel{"PanelExit.png", 12};
// The test compares the `image` pointer of a screen's panel with this one's to decide that the
// names need no "EN_". A screen showing both languages must therefore use this constant, not a
// Panel with the same file name typed again.
constexpr Panel kLanguagePanel{"SceneBahasa/PanelBahasa.png", 10};

// One row of the table the test runs through. Each entry of `texts`, a folder entry included, must
// match exactly one visible node, as the test compares the counts.
struct Screen {
    const char* what;
    std::function<void(ClinicWorld&)> open;  // leaves the screen settled
    Panel panel;
    // Indonesian names (a name ending in "/" stands for every image of that folder); English puts
    // "EN_" before the file name, except on the language choice, which shows both languages at once.
    std::vector<std::string> texts;
    // When true, exactly one visible label is expected, and it is looked for in the whole scene
    // rather than below the panel.
    bool labels;  // the screen's labels belong to the panel too
};

// Gives a dialog that needs a parent node an otherwise empty scene. The scene runs before `show`
// adds the dialog, and the second afterwards lets it finish appearing before it is measured.
void overPlainLayer(ClinicWorld& w, const std::function<void(lantern::Node*)>& show) {
    auto scene = lantern::Scene::create();
    lantern::Layer* layer = scene->add(lantern::Layer::create());
    w.run(scene);
    show(layer);
    w.seconds(1);
}

const std::vector<Screen>& screens() {
    // Static, so the lambdas below can use it without a capture.
    static const ZuvoGUI::Callback none = [](lantern::MenuItem*) {};
    static const std::vector<Screen> all = {
        {"language choice",
         [](ClinicWorld& w) {
             w.run(SceneBahasa::scene());
             w.seconds(1.5f);
         },
         kLanguagePanel,
         {"SceneBahasa/TextPilihBahasa.png"},
         false},
        {"roster",
         [](ClinicWorld& w) {
             w.run(SceneDaftarPasien::scene());
             w.seconds(2.5f);
         },
         kRosterPanel,
         {"SceneDaftarPasien/TitlePatients.png"},
         true},
        {"history card",
         [](ClinicWorld& w) {
             // Ids are the roster index plus one, so 4 is the card at index 3. Both globals are
             // set before the scene is created.
             CustomVar::IdPelanggan = 4;
             ZuvoGUI::LASTSCENE = SceneRiwayatPasien::kFromRoster;
             w.run(SceneRiwayatPasien::scene());
             // The history card moves on by itself once its hold is over, so this wait must end
             // while the card is still up.
             w.seconds(0.8f);
         },
         kRosterPanel,
         {"SceneRiwayatPasien/"},
         false},
        {"exit dialog",
         [](ClinicWorld& w) { overPlainLayer(w, [](lantern::Node* l) { ZuvoGUI::showExit(l, none, none, none); }); },
         kDialogPanel,
         {"DialogExit/TextExit.png"},
         false},
        {"star dialog",
         [](ClinicWorld& w) { overPlainLayer(w, [](lantern::Node* l) { ZuvoGUI::showInfoBintang(l, none, none); }); },
         kDialogPanel,
         {"DialogKonfirmasiLihatVideo/TextKonfirmasiLihatVideo.png",
          "DialogKonfirmasiLihatVideo/TitleDapatkanBintang.png"},
         false},
        {"no-connection dialog",
         [](ClinicWorld& w) { overPlainLayer(w, [](lantern::Node* l) { ZuvoGUI::showBukaByVideoOffline(l, none); }); },
         kDialogPanel,
         {"DialogKonfirmasiTidakAdaKoneksiInternet/TextKonfirmasiTidakAdaKoneksiInternet.png"},
         false},
        {"video-failed dialog",
         [](ClinicWorld& w) { overPlainLayer(w, [](lantern::Node* l) { ZuvoGUI::showBukaByVideoGagal(l, none); }); },
         kDialogPanel,
         {"DialogVideoGagalDiputar/TextVideoGagalDiputar.png"},
         false},
    };
    return all;
}

struct Shown {
    std::string name;
    lantern::Rect box;
};

std::string describe(const lantern::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.1f..%.1f x %.1f..%.1f]", double(r.minX()), double(r.maxX()), double(r.minY()),
                  double(r.maxY()));
    return buf;
}

TEST(TextFit, EveryTextLiesInsideItsPanelAndClearOfTheOthers) {
    REQUIRE_ASSET_TREE();
    for (const Screen& s : screens()) {
        for (int language : {0, 1}) {
            for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1366, 768}}) {
                SCOPED_TRACE(std::string(s.what) + (language ? ", English, " : ", Indonesian, ") +
                             (screen.width > 1100 ? "16:9" : "4:3"));
                // A fresh world for each combination, and the language set before `open`, because
                // the scenes are built inside it.
                ClinicWorld w(screen);
                GlobalVar::language = language;
                s.open(w);
                std::vector<lantern::Node*> all;
                clinictest::collect(w.stage().runningScene(), all);

                const lantern::Node* panel = nullptr;
                std::vector<Shown> texts;
                for (lantern::Node* n : all) {
                    if (!n->isVisibleInTree()) continue;
                    // Only the first visible match is kept, in the order `collect` lists the
                    // nodes.
                    if (n->imageName() == s.panel.image && !panel) panel = n;
                    for (const std::string& t : s.texts) {
                        const std::string want = s.panel.image == kLanguagePanel.image ? t : ZuvoGUI::localized(t);
                        // A folder entry stays a prefix after translation: "SceneRiwayatPasien/"
                        // becomes "SceneRiwayatPasien/EN_" in English, so both endings select the
                        // prefix match.
                        const bool folder = want.back() == '/' || want.ends_with("/EN_");
                        if (folder ? n->imageName().rfind(want, 0) == 0 : n->imageName() == want)
                            texts.push_back({n->imageName(), n->worldBoundingBox()});
                    }
                    if (s.labels && dynamic_cast<lantern::Label*>(n))
                        texts.push_back({"label '" + n->textContent() + "'", n->worldBoundingBox()});
                }
                // Fatal, since the panel is dereferenced below; it also ends the run for the
                // screens still to come.
                ASSERT_NE(panel, nullptr) << s.panel.image;
                // Without this count, a screen whose texts were not found would pass the loops
                // below with nothing to check. The roster expects 2: its title and one label.
                EXPECT_EQ(texts.size(), s.texts.size() + (s.labels ? 1u : 0u)) << "every text is shown once";
                // Inside the frame: the outer line starts 2 points in from the image's edge and the
                // inner line ends 12 points past the border (the panel recipe of tools/assetgen).
                const lantern::Rect outer = panel->worldBoundingBox();
                // Turns image points into world units by the panel's drawn width. A border of 10
                // gives 22 points, or 11 units for a panel drawn at half size. The same inset
                // serves top and bottom, which relies on an even scale.
                const float inset = (s.panel.border + 12) * outer.size.width / panel->contentSize().width;
                const lantern::Rect inner{outer.minX() + inset, outer.minY() + inset, outer.size.width - 2 * inset,
                                          outer.size.height - 2 * inset};
                for (size_t i = 0; i < texts.size(); ++i) {
                    const lantern::Rect& b = texts[i].box;
                    EXPECT_TRUE(b.minX() >= inner.minX() && b.maxX() <= inner.maxX() && b.minY() >= inner.minY() &&
                                b.maxY() <= inner.maxY())
                        << texts[i].name << " " << describe(b) << " leaves the panel's inside " << describe(inner);
                    // Stopping at `i` compares each pair once and never a text with itself.
                    for (size_t j = 0; j < i; ++j) {
                        EXPECT_FALSE(b.intersects(texts[j].box)) << texts[i].name << " " << describe(b) << " overlaps "
                                                                 << texts[j].name << " " << describe(texts[j].box);
                    }
                }
            }
        }
    }
}

}  // namespace
