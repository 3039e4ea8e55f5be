// The generated asset tree against the manifest and the names the game's scenes use.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "layout/FigureLayout.h"
#include "manifest.h"
#include "tree_reader.h"

namespace {

namespace fs = std::filesystem;
using assettest::Pack;

const std::string kTree = TK_ASSETS_DIR;

// The manifest is loaded on the first call and then shared by all tests of the run; it is const,
// so no test can change what a later one sees.
const assetgen::Manifest& manifest() {
    static const assetgen::Manifest m = assetgen::loadManifest(TK_ASSET_SOURCES);
    return m;
}

// Fills a printf pattern with one or two ints. A pattern with a single %d ignores b, and a result
// longer than 255 characters is cut to fit the buffer.
std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// One resolution of the image tree: the folder of its packs, how many TarvoKlinik-N packs it must
// have, the factor on the manifest's sizes, and the folder of its loose images.
struct ImageSet {
    const char* folder;
    int numbered;
    double scale;
    const char* internal;
};
const ImageSet kSets[] = {{"tpack", 15, 1.0, "internal"}, {"tpack_scaled", 4, 0.5, "internal_scaled"}};

class EachSet : public ::testing::TestWithParam<ImageSet> {};
// The folder name becomes the suffix of each test's name, so it may hold only letters, digits and
// underscores, and must differ between the sets.
INSTANTIATE_TEST_SUITE_P(Sets, EachSet, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.folder); });

// Every packed image of the manifest is in exactly one pack, at its size for the set.
TEST_P(EachSet, EveryFrameIsInExactlyOnePack) {
    auto packs = assettest::readPacks(kTree + "/" + GetParam().folder);
    ASSERT_FALSE(packs.empty()) << "no packs in " << kTree;
    std::map<std::string, std::vector<std::string>> where;
    // Turns the packs inside out: for each frame name, the list of packs that hold it. A list of
    // length one means the frame is packed exactly once.
    for (auto& [name, p] : packs)
        for (auto& [frame, f] : p.frames) where[frame].push_back(name);
    for (auto& im : manifest().images) {
        // Loose images are plain files outside the packs; LooseFilesAreInTheInternalFolder checks
        // them.
        if (im.pack == "loose") continue;
        auto it = where.find(im.name);
        // A scale below 1 is what marks the reduced set for inImageSet. An image that does not
        // belong to the set at hand must be absent from its packs, not merely optional.
        if (!assetgen::inImageSet(im, GetParam().scale < 1)) {
            EXPECT_EQ(it, where.end()) << im.name << " is drawn for the other set only";
            continue;
        }
        // This has to be an ASSERT, because the iterator is dereferenced right below.
        ASSERT_NE(it, where.end()) << im.name << " is in no pack";
        EXPECT_EQ(it->second.size(), 1u) << im.name << " is in several packs";
        const assettest::Frame& f = packs[it->second[0]].frames[im.name];
        // Scaled sizes round up: a width of 101 at 0.5 is 50.5 and must be packed as 51. Taking
        // off 1e-6 first keeps a product that floating point left a hair above a whole number,
        // such as 50.0000000001, from becoming 51.
        EXPECT_EQ(f.w, static_cast<int>(std::ceil(im.width * GetParam().scale - 1e-6))) << im.name;
        EXPECT_EQ(f.h, static_cast<int>(std::ceil(im.height * GetParam().scale - 1e-6))) << im.name;
        // An image marked "num" may sit in whichever pack had room for it;
        // NumberedPacksHoldAllGameFrames checks that this is a numbered one. Other images name
        // their pack outright.
        if (im.pack != "num") {
            EXPECT_EQ(it->second[0], im.pack) << im.name;
        }
    }
}

// The splash loads exactly TarvoKlinik-0 .. N-1; together they hold every frame the game preloads.
TEST_P(EachSet, NumberedPacksHoldAllGameFrames) {
    auto packs = assettest::readPacks(kTree + "/" + GetParam().folder);
    std::set<std::string> numberedFrames;
    int numbered = 0;
    for (auto& [name, p] : packs) {
        // rfind with position 0 is a prefix test: it can match only at the very start of the name.
        if (name.rfind("TarvoKlinik-", 0) != 0) continue;
        ++numbered;
        // A property list that does not parse comes back from readPacks without frames, so it is
        // caught here as well.
        EXPECT_FALSE(p.frames.empty()) << name << " is empty";
        for (auto& [frame, f] : p.frames) numberedFrames.insert(frame);
    }
    // The count and the loop below work together. For the reduced set, four packs in total with 0,
    // 1, 2 and 3 all present leaves no room for a gap or for an extra pack under another number.
    EXPECT_EQ(numbered, GetParam().numbered);
    for (int i = 0; i < GetParam().numbered; ++i) EXPECT_TRUE(packs.count(fmt("TarvoKlinik-%d", i))) << i;
    for (auto& im : manifest().images) {
        // inImageSet is not asked here, so an image marked "num" is required in both sets.
        if (im.pack == "num") {
            EXPECT_TRUE(numberedFrames.count(im.name)) << im.name;
        }
    }
}

// Atlases are PNGs of the size their property list states, at most 2048 square, and every frame
// rectangle lies inside, without overlapping another; frames fill at least 80 % of the atlas.
TEST_P(EachSet, AtlasesMatchTheirPropertyLists) {
    std::string folder = kTree + "/" + GetParam().folder;
    for (auto& [name, p] : assettest::readPacks(folder)) {
        int w = 0, h = 0;
        // Without a readable image there is no w and h to compare the rectangles with, so the test
        // stops here.
        ASSERT_TRUE(assettest::pngSize(folder + "/" + p.texture, w, h)) << name;
        EXPECT_EQ(p.texture, name + ".png");
        EXPECT_EQ(w, p.width) << name;
        EXPECT_EQ(h, p.height) << name;
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        std::vector<assettest::Frame> rects;
        long used = 0;
        for (auto& [frame, f] : p.frames) {
            // Widening before the multiplication makes the area a long, like the sum it is added
            // to.
            used += long(f.w) * f.h;
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= w && f.y + f.h <= h) << frame;
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so frames that merely touch pass: one at x 0 with width 10 and the next at x 10 give
            // 10 < 10, which is false. Checking against the earlier frames alone covers each pair
            // once.
            for (auto& o : rects)
                EXPECT_FALSE(f.x < o.x + o.w && o.x < f.x + f.w && f.y < o.y + o.h && o.y < f.y + f.h) << frame;
            rects.push_back(f);
        }
        // As frames neither overlap nor leave the atlas, the sum of their areas is the area really
        // covered. A 1000 by 1000 atlas needs at least 800000 pixels of frames, and a pack without
        // frames fails.
        EXPECT_GE(double(used), 0.8 * w * h) << name << " is loosely packed";
    }
}

TEST_P(EachSet, LooseFilesAreInTheInternalFolder) {
    int count = 0;
    for (auto& im : manifest().images) {
        if (im.pack != "loose") continue;
        ++count;
        // The cut by substr below relies on this prefix, hence the ASSERT.
        ASSERT_EQ(im.name.rfind("internal/", 0), 0u) << im.name;
        // Eight characters are dropped, not nine, so the slash stays: "internal/Loader.png" leaves
        // "/Loader.png", which is joined to the folder of the set, internal or internal_scaled.
        std::string path = kTree + "/" + GetParam().internal + im.name.substr(8);
        int w = 0, h = 0;
        ASSERT_TRUE(assettest::pngSize(path, w, h)) << path;
        EXPECT_EQ(w, static_cast<int>(std::ceil(im.width * GetParam().scale - 1e-6))) << path;
        EXPECT_EQ(h, static_cast<int>(std::ceil(im.height * GetParam().scale - 1e-6))) << path;
    }
    // Keeps the test from passing on an empty loop if no image of the manifest were marked loose.
    EXPECT_GT(count, 10);
}

// Names exactly as the scenes build them.
std::vector<std::string> gameImageNames() {
    // Single names are written out; the loops after the list add the numbered families. The list
    // is kept apart from the manifest on purpose of the check: a name dropped there but still
    // listed here makes HoldsEveryImageTheScenesAskFor fail.
    std::vector<std::string> n = {
        "BG1.png",
        "BG2.png",
        "BackdropDaftarPasien.png",
        "Transparan.png",
        "PanelExit.png",
        "PanelAlatBawah.png",
        "PanelTestWarna.png",
        "PanelKhususOrangTua.png",
        "PanelPutar.png",
        "PanelPertanyaan.png",
        "PanelSamping.png",
        "PanelSamping1.png",
        "Meja.png",
        "ButtonClose1.png",
        "ButtonHome1.png",
        "ButtonOkeA.png",
        "ButtonTidak.png",
        "EN_ButtonTidak.png",
        "ButtonBintang.png",
        "Bintang.png",
        "ButtonNavigator1.png",
        "Marked.png",
        "dot.png",
        "dotLaser.png",
        "tab.png",
        "Title.png",
        "EN_Title.png",
        "TitleHaloAyahDanBunda.png",
        "EN_TitleHaloAyahDanBunda.png",
        "SceneSplash/Splash.jpg",
        "SceneSplash/Splash.png",
        "SceneSplash/Stroke.png",
        "SceneSplash/TextZuvoworks.png",
        "SceneSplash/TextLink.png",
        "SceneSplash/LogoZ.png",
        "SceneSplash/LogoW.png",
        "SceneSplash/Line.png",
        "SceneSplash/LoadingBarPanel.png",
        "SceneSplash/LoadingBar.png",
        "SceneBahasa/PanelBahasa.png",
        "SceneBahasa/TextPilihBahasa.png",
        "SceneBahasa/ButtonBahasa.png",
        "SceneBahasa/ButtonEnglish.png",
        "SceneMenu/CharaDrAul.png",
        "SceneMenu/PanelButtonPlay.png",
        "SceneMenu/Foreground2.png",
        "SceneMenu/ButtonPlay1.png",
        "SceneMenu/ButtonTarvoStore.png",
        "SceneMenu/ButtonForParents1.png",
        "DialogExit/TextExit.png",
        "DialogExit/EN_TextExit.png",
        "DialogExit/ButtonReview.png",
        "DialogExit/EN_ButtonReview.png",
        "DialogExit/ButtonExit.png",
        "DialogExit/EN_ButtonExit.png",
        "DialogKonfirmasiLihatVideo/TextKonfirmasiLihatVideo.png",
        "DialogKonfirmasiLihatVideo/EN_TextKonfirmasiLihatVideo.png",
        "DialogKonfirmasiLihatVideo/IconKonfirmasiLihatVideo.png",
        "DialogKonfirmasiLihatVideo/ButtonLihatVideo.png",
        "DialogKonfirmasiLihatVideo/EN_ButtonLihatVideo.png",
        "DialogKonfirmasiLihatVideo/TitleDapatkanBintang.png",
        "DialogKonfirmasiLihatVideo/EN_TitleDapatkanBintang.png",
        "DialogKonfirmasiTidakAdaKoneksiInternet/TextKonfirmasiTidakAdaKoneksiInternet.png",
        "DialogKonfirmasiTidakAdaKoneksiInternet/EN_TextKonfirmasiTidakAdaKoneksiInternet.png",
        "DialogKonfirmasiTidakAdaKoneksiInternet/IconKonfirmasiTidakAdaKoneksiInternet.png",
        "DialogVideoGagalDiputar/TextVideoGagalDiputar.png",
        "DialogVideoGagalDiputar/EN_TextVideoGagalDiputar.png",
        "DialogVideoGagalDiputar/IconVideoGagalDiputar.png",
        "SceneResult/Glow.png",
        "SceneResult/ButtonReplay1.png",
        "DialogKhususOrangTua/TextKhususOrangTua.png",
        "DialogKhususOrangTua/EN_TextKhususOrangTua.png",
        "DialogKhususOrangTua/TextMusik.png",
        "DialogKhususOrangTua/EN_TextMusik.png",
        "DialogKhususOrangTua/TextInfo.png",
        "DialogKhususOrangTua/IconInfo.png",
        "DialogKhususOrangTua/IconMusikOn.png",
        "DialogKhususOrangTua/IconMusikOff.png",
        "DialogKhususOrangTua/ButtonID.png",
        "DialogKhususOrangTua/ButtonEN.png",
        "DialogInfo/TextInfo.png",
        "DialogInfo/EN_TextInfo.png",
        "DialogInfo/TextMail.png",
        "DialogInfo/EN_TextMail.png",
        "DialogInfo/IconMail.png",
        "DialogInfo/ButtonMail.png",
        "DialogInfo/ButtonZuvo.png",
        "DialogInfo/EN_ButtonZuvo.png",
        "DialogInfo/ButtonFacebook.png",
        "DialogInfo/ButtonGoogle.png",
        "DialogInfo/ButtonTwitter.png",
        "DialogInfo/ButtonInstagram.png",
        "SceneChara/Pupil.png",
        "SceneChara/Mulut1Senyum.png",
        "SceneChara/Mulut2Kesakitan.png",
        "SceneChara/Mulut3Kaget.png",
        "SceneChara/Mulut1CemanisSenyum.png",
        "SceneChara/Mulut2CemanisKesakitan.png",
        "SceneChara/Mulut3CemanisKaget.png",
        "SceneDaftarPasien/TitlePatients.png",
        "SceneDaftarPasien/EN_TitlePatients.png",
        "IconPipet1.png",
        "AlatPipet1.png",
        "AlatPipet2.png",
        "AirPipet.png",
        "IconTisu.png",
        "AlatTisu.png",
        "IconLup.png",
        "Lup.png",
        "IconLaser.png",
        "Belek4Operasi/AlatLaser.png",
        "LaserKuning.png",
        "IconPinset.png",
        "SceneIritasi3_Operasi/AlatPinset1.png",
        "SceneIritasi3_Operasi/AlatPinset2.png",
        "IconCottonBud1.png",
        "IconSenter.png",
        "AlatSenter.png",
        "IconKacaMataMesin.png",
        "IconKacaMataMesin2.png",
        "IconTesOtotMata.png",
        "IconTesPenglihatan.png",
        "IconLensa.png",
        "IconFrame.png",
        "IconAlatSnelen.png",
        "IconVisual.png",
        "IconWarna.png",
        "Kuman1.png",
        "Belek3BersihkanBelek/Belek1.png",
        "Belek3BersihkanBelek/Belek2.png",
        "Belek3BersihkanBelek/Belek3.png",
        "Belek3BersihkanBelek/Belek1a.png",
        "Belek3BersihkanBelek/Belek3a.png",
        "MataOperasi1.png",
        "NampanBiru.png",
        "SceneJuling3TesFokus/FrameTesFokus.png",
        "SceneJuling3TesFokus/TitikFokusJuling.png",
        "SceneJuling3TesFokus/ObjekFokus.png",
        "SceneMataMalasKetelitian/FrameMataMalas.png",
        "FrameOtotMata.png",
        "SceneRabunBerat3TestOtotMata/BarButton1.png",
        "SceneRabunBerat3TestOtotMata/ObjekTesOtotMata1.png",
        "SceneRabunBerat3TestOtotMata/TitikMata1.png",
        "SceneRabunBerat4TesKetajamanMata/BarButton2.png",
        "SceneRabunBerat4TesKetajamanMata/ObjekTesOtotMata2.png",
        "SceneRabunBerat4TesKetajamanMata/TitikMata2.png",
        "LensaTes.png",
        "TuasKertas.png",
        "LensaRing.png",
        "SceneRabunRingan2KartuSnelen/KotakSnelen.png",
        "SceneRabunRingan2KartuSnelen/TutupMata.png",
        "SceneRabunRingan2KartuSnelen/Helper1.png"};
    const char* names[] = {"Ali", "Cemanis", "Dika", "Mila", "Tito", "Shinta"};
    // The patient's number and name form one id, so p 1 gives "1Ali" and
    // "SceneChara/Badan1Ali.png". Each patient adds ten names: a body, a list picture, and four
    // tables with an A and a B image each. The order of the names array therefore matters.
    for (int p = 1; p <= 6; ++p) {
        std::string id = std::to_string(p) + names[p - 1];
        n.push_back("SceneChara/Badan" + id + ".png");
        n.push_back("SceneDaftarPasien/Patient" + id + ".png");
        for (const char* table : {"Mata", "Kelopak", "Iritasi", "MataMalas"})
            for (const char* ab : {"A", "B"}) n.push_back(std::string("SceneChara/") + table + id + ab + ".png");
    }
    const char* fruits[] = {"1Apel", "2Jeruk", "3Mangga", "4Durian", "5Anggur"};
    for (auto* f : fruits) {
        n.push_back(std::string("SceneMataMalasKetelitian/Icon") + f + ".png");
        n.push_back(std::string("SceneMataMalasKetelitian/Objek") + f + ".png");
    }
    // From here the families are grouped by their highest number, so a family that grows has to
    // move to a loop with a higher bound.
    for (int i = 1; i <= 2; ++i) {
        n.push_back(fmt("Belek3BersihkanBelek/Batu%d.png", i));
        n.push_back(fmt("SceneIritasi3_Operasi/Rambut%d.png", i));
        n.push_back(fmt("SceneIritasi3_Operasi/CairanKotor%d.png", i));
    }
    for (int i = 1; i <= 4; ++i) {
        n.push_back(fmt("SceneResult/Report%d.png", i));
        n.push_back(fmt("SceneResult/EN_Report%d.png", i));
        n.push_back(fmt("SceneRabunRingan5TesWarnaB/Item%d.png", i));
    }
    for (int i = 1; i <= 5; ++i) {
        n.push_back(fmt("SceneOpening/Title%d.png", i));
        n.push_back(fmt("SceneOpening/EN_Title%d.png", i));
        n.push_back(fmt("Lensa%d.png", i));
        n.push_back(fmt("NilaiLensa%d.png", i));
        n.push_back(fmt("SceneRabunBerat5Lensa/KartuTes%d.png", i));
        n.push_back(fmt("SceneRabunRingan3PeriksaVisualB/TanganAngka%d.png", i));
        n.push_back(fmt("SceneRabunRingan3PeriksaVisualB/AngkaTangan%d.png", i));
    }
    for (int i = 1; i <= 6; ++i) {
        n.push_back(fmt("SceneRabunRingan3PeriksaVisualA/TanganMode%d.png", i));
        n.push_back(fmt("SceneRabunRingan3PeriksaVisualA/SilhoutteMode%d.png", i));
    }
    for (int i = 1; i <= 9; ++i) {
        n.push_back(fmt("SceneRabunRingan5TesWarnaA/KartuWarna%d.png", i));
        n.push_back(fmt("SceneRabunRingan5TesWarnaA/SetWarna%d.png", i));
    }
    for (int i = 1; i <= 12; ++i) n.push_back(fmt("SceneRabunRingan5TesWarnaA/Line%d.png", i));
    for (int i = 1; i <= 14; ++i) {
        n.push_back(fmt("SceneRabunBerat6PilihFrame/IconKacaMata%d.png", i));
        n.push_back(fmt("SceneRabunBerat6PilihFrame/FrameKacaMata%d.png", i));
    }
    for (int i = 1; i <= 26; ++i) n.push_back(fmt("SceneRabunRingan2KartuSnelen/Huruf%d.png", i));
    return n;
}

TEST_P(EachSet, HoldsEveryImageTheScenesAskFor) {
    // All packs are poured into one set of names, since this test does not care which pack holds
    // an image; the number of copies is left to EveryFrameIsInExactlyOnePack.
    std::set<std::string> frames;
    for (auto& [name, p] : assettest::readPacks(kTree + "/" + GetParam().folder))
        for (auto& [frame, f] : p.frames) frames.insert(frame);
    std::set<std::string> otherSetOnly;
    for (auto& im : manifest().images)
        if (!assetgen::inImageSet(im, GetParam().scale < 1)) otherSetOnly.insert(im.name);
    // The expected count is 0 for an image the manifest gives to the other set only, and 1
    // otherwise. A name the manifest does not know falls under the second case, so it must be
    // packed to pass.
    for (auto& n : gameImageNames()) EXPECT_EQ(frames.count(n), otherSetOnly.count(n) ? 0u : 1u) << n;
}

// The history cards: one pack per patient and language, each with that patient's six cards.
TEST_P(EachSet, HistoryCardsAreInTheirPatientPacks) {
    auto packs = assettest::readPacks(kTree + "/" + GetParam().folder);
    for (int p = 1; p <= 6; ++p)
        for (int lang = 0; lang <= 1; ++lang) {
            // Language 0 goes with the plain card names and 1 with the EN_ ones: patient 2 has the
            // packs Riwayat2_0 and Riwayat2_1.
            std::string pack = fmt("Riwayat%d_%d", p, lang);
            // Checked before the pack is used, because operator[] on the map would quietly add an
            // empty pack under a missing name.
            ASSERT_TRUE(packs.count(pack)) << pack;
            // Six frames in total, with the six expected names found below, means that no foreign
            // card can be in the pack.
            EXPECT_EQ(packs[pack].frames.size(), 6u) << pack;
            for (int c = 1; c <= 6; ++c) {
                // The patient fills the first number and the card the second: patient 2, card 3 is
                // "Id2Riwayat3.png", or "EN_Id2Riwayat3.png" for language 1.
                std::string card = fmt(
                    lang ? "SceneRiwayatPasien/EN_Id%dRiwayat%d.png" : "SceneRiwayatPasien/Id%dRiwayat%d.png", p, c);
                EXPECT_TRUE(packs[pack].frames.count(card)) << card;
            }
        }
}

TEST_P(EachSet, HoldsTheLooseFilesTheScenesBuild) {
    const char* files[] = {"ButtonClose.png",
                           "ButtonReload.png",
                           "ButtonMusic1.png",
                           "Loader.png",
                           "ExitDialog/ID_ButtonExit.png",
                           "ExitDialog/EN_ButtonExit.png",
                           "ExitDialog/ID_ButtonInstall.png",
                           "ExitDialog/EN_ButtonInstall.png",
                           "MoreApps/ID_HeaderMore.png",
                           "MoreApps/EN_HeaderMore.png",
                           "ZuvoStore/ID_HeaderStore.png",
                           "ZuvoStore/EN_HeaderStore.png",
                           "MoreButton/PanelMoreGamesA.png",
                           "MoreButton/IconMore1.png",
                           "MoreButton/IconMore2.png",
                           "MoreButton/IconMore3.png",
                           "PanelIconAds.png"};
    // Only presence is tested, under the same names in both sets; sizes are compared in
    // LooseFilesAreInTheInternalFolder for the images the manifest lists.
    for (auto* f : files) EXPECT_TRUE(fs::exists(kTree + "/" + GetParam().internal + "/" + f)) << f;
}

// The placement table's eyes lie inside each body image, and at the scenes' body positions
// (scale 0.85) they land on the eye targets of the treatments: x 460-560 and 645-745, y 400-500
// (a little slack: the eyes are about 100 wide on screen).
TEST(Figures, EyesLandOnTheFaceAndTheTargets) {
    int bodies = 0;
    for (auto& im : manifest().images) {
        if (im.recipe != "body") continue;
        ++bodies;
        // Patients count from 1, and p - 1 indexes the two tables of body heights below.
        int p = static_cast<int>(assetgen::paramNum(im.params, "patient"));
        double ax, ay, bx, by;
        // An eye position is written as "x:y", so "140:95" gives 140 and 95. Both numbers must
        // convert, or the variables would be used without a value.
        ASSERT_EQ(std::sscanf(assetgen::param(im.params, "eyeA").c_str(), "%lf:%lf", &ax, &ay), 2) << im.name;
        ASSERT_EQ(std::sscanf(assetgen::param(im.params, "eyeB").c_str(), "%lf:%lf", &bx, &by), 2) << im.name;
        double ew = assetgen::paramNum(im.params, "eyeW"), eh = assetgen::paramNum(im.params, "eyeH");
        // The positions are eye centres, so half the eye's size must fit on either side: an eye
        // 100 wide centred at x 40 would start at -10 and fail.
        for (double x : {ax, bx}) EXPECT_TRUE(x - ew / 2 >= 0 && x + ew / 2 <= im.width) << im.name;
        for (double y : {ay, by}) EXPECT_TRUE(y - eh / 2 >= 0 && y + eh / 2 <= im.height) << im.name;
        const double k = kFigureBodyScale;
        // Patient 1 stands at the design position; the others are moved sideways by one common
        // shift.
        double bodyX = kFigureBodyDesign.x + (p == 1 ? 0 : kFigurePatientShift);
        // Each body is tested at two heights, for the examination and for the discharge, as the
        // eyes have to hit the targets in both.
        for (double bodyY : {kBodyHeightsExamination[size_t(p - 1)], kBodyHeightsDischarge[size_t(p - 1)]}) {
            // The body is placed by its centre and scaled around it, so an eye's distance from the
            // image centre is what gets scaled. With a width of 400 and an eye at x 140 the
            // distance is -60, which at 0.85 puts the eye 51 left of bodyX. Dividing by 2.0 keeps
            // the half pixel of an odd size.
            double sax = bodyX + k * (ax - im.width / 2.0), sbx = bodyX + k * (bx - im.width / 2.0);
            double say = bodyY + k * (ay - im.height / 2.0), sby = bodyY + k * (by - im.height / 2.0);
            // The x ranges are the target ranges opened by 10 on either side; the y range below is
            // taken as it is.
            EXPECT_TRUE(sax > 450 && sax < 570) << im.name << " eye A at x " << sax;
            EXPECT_TRUE(sbx > 635 && sbx < 755) << im.name << " eye B at x " << sbx;
            for (double y : {say, sby}) EXPECT_TRUE(y > 400 && y < 500) << im.name << " eye at y " << y;
        }
    }
    // Guards against a manifest whose recipes no longer match, which would leave the loop with
    // nothing to check.
    EXPECT_EQ(bodies, 6);
}

// The two key files join into one zip whose entries give the 103-byte key: the first 3 bytes of
// the second entry, then the first 100 of the first.
TEST(KeyFiles, JoinIntoAnArchiveThatYieldsA103ByteKey) {
    // The order counts: a zip is found through the directory at its end, so the file with the tail
    // has to come second.
    std::string joined = assettest::readFile(kTree + "/internal/data/aadt.zuvo") +
                         assettest::readFile(kTree + "/internal/data/abdt.zuvo");
    ASSERT_GT(joined.size(), 100u);
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer. It reads straight from joined, which must
    // therefore stay alive and unchanged until the archive is closed.
    zip_source_t* src = zip_source_buffer_create(joined.data(), joined.size(), 0, &err);
    ASSERT_NE(src, nullptr);
    // Once the open succeeds the archive owns the source, so zip_close releases both and src must
    // not be freed separately.
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr) << zip_error_strerror(&err);
    ASSERT_GE(zip_get_num_entries(z, 0), 2);
    std::string entry[2];
    for (int i = 0; i < 2; ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st), 0);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        ASSERT_NE(f, nullptr);
        // The string is given the entry's uncompressed size, and the read must deliver exactly
        // that many bytes. An error shows as a negative count, hence the signed comparison.
        entry[i].resize(st.size);
        EXPECT_EQ(zip_fread(f, entry[i].data(), st.size), static_cast<zip_int64_t>(st.size));
        zip_fclose(f);
    }
    zip_close(z);
    EXPECT_GE(entry[0].size(), 100u);
    EXPECT_GE(entry[1].size(), 3u);
    // substr on a short entry returns what there is, so entries that are too small show up as a
    // key of the wrong length below.
    std::string key = entry[1].substr(0, 3) + entry[0].substr(0, 100);
    EXPECT_EQ(key.size(), 103u);
    // A zero byte would cut the key short wherever it is read as a C string.
    EXPECT_EQ(key.find('\0'), std::string::npos);
    // Neither half alone is an archive.
    EXPECT_NE(assettest::readFile(kTree + "/internal/data/aadt.zuvo").size(), joined.size());
}

// Also stands for an existence test: a missing file reads as an empty string, which does not
// compare equal to "OggS".
bool isOgg(const std::string& file) { return assettest::readFile(file).compare(0, 4, "OggS") == 0; }

TEST(Sounds, EveryVoiceLineExistsInBothLanguages) {
    int voices = 0;
    for (auto& s : manifest().sounds) {
        if (s.kind != "voice") continue;
        ++voices;
        for (const char* folder : {"voices_id", "voices_en"}) {
            // A voice line has the same file name in both languages; only the folder differs.
            std::string f = kTree + "/sfx/" + folder + "/" + s.name + ".ogg";
            EXPECT_TRUE(isOgg(f)) << f;
        }
    }
    // Counts lines, not files, so each line adds one although two files are checked.
    EXPECT_GT(voices, 50);
}

TEST(Sounds, EveryEffectAndMusicExists) {
    for (auto& s : manifest().sounds) {
        if (s.kind == "voice") continue;
        // Effects and music have no language and lie directly in sfx.
        EXPECT_TRUE(isOgg(kTree + "/sfx/" + s.name + ".ogg")) << s.name;
    }
}

// The sound names the scenes play; spoken ones may be voices (played through the voice folder).
TEST(Sounds, CoverEveryNameTheScenesPlay) {
    std::vector<std::string> names = {
        "touch",         "button",       "pop",       "drag",  "drop",           "pinset",
        "gosok",         "laser",        "lensa",     "tulis", "applause2",      "done_effect1",
        "done_effect2",  "done_effect3", "zuvoworks", "scan",  "theme",          "gameplay",
        "bye",           "tarvo",        "title",     "help",  "irritation_his", "irritation_her",
        "mengobati_his", "mengobati_her"};
    // The comma joins both calls into the loop body, so each round adds one title_sub and one
    // doctor name.
    for (int i = 1; i <= 3; ++i) names.push_back(fmt("title_sub%d", i)), names.push_back(fmt("doctor_%d", i));
    for (int i = 1; i <= 4; ++i) names.push_back(fmt("result_%d", i));
    for (int i = 1; i <= 6; ++i) names.push_back(fmt("chara_yeah%d", i));
    for (int i = 1; i <= 9; ++i) names.push_back(fmt("angka_%d", i));
    for (int i = 1; i <= 26; ++i) names.push_back(fmt("huruf_%d", i));
    for (auto& n : names) {
        // A sound counts as found if it lies directly in sfx or in both voice folders. A voice
        // present in one language only does not count.
        bool found = fs::exists(kTree + "/sfx/" + n + ".ogg") || (fs::exists(kTree + "/sfx/voices_id/" + n + ".ogg") &&
                                                                  fs::exists(kTree + "/sfx/voices_en/" + n + ".ogg"));
        EXPECT_TRUE(found) << n;
    }
}

// Length of an Ogg Vorbis file: the last page's granule position over the sample rate.
double oggSeconds(const std::string& file) {
    std::string d = assettest::readFile(file);
    // The type byte 1 marks the identification header, which comes first in the stream. Counted
    // from that byte, the sample rate is at offsets 12 to 15.
    size_t id = d.find("\x01vorbis");
    size_t last = d.rfind("OggS");
    // The reads below end at last + 14 and id + 16, so both must lie within the file. A file that
    // is missing or too short gives 0, which the length tests in this file reject.
    if (id == std::string::npos || last == std::string::npos || last + 14 > d.size() || id + 16 > d.size()) return 0;
    // Little-endian, built from the highest byte down: 44 AC 00 00 in hex gives 0xAC44, or 44100.
    auto le = [&](size_t at, int bytes) {
        unsigned long long v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
        return v;
    };
    double rate = static_cast<double>(le(id + 12, 4));
    // The granule position is at offset 6 of the page and counts samples, so 88200 at a rate of
    // 44100 is 2 seconds.
    return rate > 0 ? static_cast<double>(le(last + 6, 8)) / rate : 0;
}

// The file is given relative to sfx and without its extension. In kTimedLines seconds is a target
// with a tolerance around it; in LinesEndBeforeTheSceneMovesOn it is an upper limit and the
// tolerance is not used.
struct TimedLine {
    const char* file;
    double seconds;  // how long the scene gives the line
    double tolerance;
};

// The menu waits a fixed time per sub-title before the title can be tapped again, and the title
// line must end before its sub-title starts; the goodbye closes the game 1.7 s after "bye" starts.
const TimedLine kTimedLines[] = {
    {"voices_id/title_sub1", 4.4, 0.5}, {"voices_en/title_sub1", 3.9, 0.5}, {"voices_id/title_sub2", 3.7, 0.5},
    {"voices_en/title_sub2", 3.7, 0.5}, {"voices_id/title_sub3", 3.3, 0.5}, {"voices_en/title_sub3", 2.2, 0.5},
};

TEST(Sounds, SubTitleLinesFitTheMenuTimes) {
    for (auto& t : kTimedLines) {
        double len = oggSeconds(kTree + "/sfx/" + t.file + ".ogg");
        // The line may miss its time in either direction: the first entry passes from 3.9 to 4.9
        // seconds.
        EXPECT_NEAR(len, t.seconds, t.tolerance) << t.file;
    }
}

TEST(Sounds, LinesEndBeforeTheSceneMovesOn) {
    const TimedLine limits[] = {{"voices_id/title", 2.7, 0},
                                {"voices_en/title", 1.35, 0},
                                {"voices_id/bye", 1.7, 0},
                                {"voices_en/bye", 1.7, 0}};
    for (auto& t : limits) {
        double len = oggSeconds(kTree + "/sfx/" + t.file + ".ogg");
        // The lower bound is needed because oggSeconds gives 0 for an unreadable file, which would
        // meet the upper limit.
        EXPECT_GT(len, 0.3) << t.file;
        EXPECT_LE(len, t.seconds) << t.file;
    }
}

TEST(Sounds, MusicLoopsLastAtLeastTwentySeconds) {
    for (const char* m : {"theme", "gameplay"}) EXPECT_GE(oggSeconds(kTree + "/sfx/" + m + ".ogg"), 20.0) << m;
}

// The mix a parent hears: every spoken line well above the music, and no effect louder than the
// quietest spoken line. Prints the measured table.
TEST(Sounds, SpeechStandsAboveMusicAndEffects) {
    // The starting values lie at the ends of the scale: no 16-bit file measures above 0 dBFS, and
    // -200 is far below what a real recording yields, so the first file replaces them.
    struct Group {
        const char* name;
        std::vector<std::pair<std::string, double>> files;
        double min = 0, max = -200, mean = 0;
    };
    Group speech{"speech", {}}, music{"music", {}}, effects{"effects", {}};
    // Voices are measured once per language. Whatever is neither voice nor music counts as an
    // effect.
    for (auto& s : manifest().sounds) {
        if (s.kind == "voice") {
            for (const char* folder : {"voices_id/", "voices_en/"}) {
                const std::string f = std::string(folder) + s.name;
                speech.files.push_back({f, assettest::oggRmsDbfs(kTree + "/sfx/" + f + ".ogg")});
            }
        } else {
            (s.kind == "music" ? music : effects)
                .files.push_back({s.name, assettest::oggRmsDbfs(kTree + "/sfx/" + s.name + ".ogg")});
        }
    }
    std::printf("%-8s %5s %8s %8s %8s  (dBFS RMS)\n", "group", "files", "min", "mean", "max");
    for (Group* g : {&speech, &music, &effects}) {
        ASSERT_FALSE(g->files.empty()) << g->name;
        g->min = 0;
        for (auto& [file, db] : g->files) {
            // NaN has to stop the test here: every comparison with it is false, so min and max
            // would pass over the file while the mean turned into NaN.
            ASSERT_FALSE(std::isnan(db)) << file << " does not decode";
            g->min = std::min(g->min, db);
            g->max = std::max(g->max, db);
            // This is the plain average of the dB values, so a short line weighs as much as a long
            // one.
            g->mean += db / double(g->files.size());
        }
        std::printf("%-8s %5zu %8.1f %8.1f %8.1f\n", g->name, g->files.size(), g->min, g->mean, g->max);
    }
    for (auto& [file, db] : music.files) {
        // Music has to stay in a band 10 to 12 dB below the average line: with speech at -18 on
        // average, each track must measure between -30 and -28.
        EXPECT_GE(speech.mean - db, 10) << file;
        EXPECT_LE(speech.mean - db, 12) << file;
        EXPECT_GE(speech.min - db, 8) << file << ": even the quietest line stands clear of it";
    }
    // Effects are held against the quietest spoken line, not the average, so one line that is too
    // soft can make several effects fail at once.
    for (auto& [file, db] : effects.files) EXPECT_LE(db, speech.min) << file << " is louder than speech";
    EXPECT_LE(speech.max - speech.min, 3) << "spoken lines keep one loudness";
}

TEST(Fonts, BothFontsArePresent) {
    for (const char* f : {"fonts/Dimbo.ttf", "fonts/CANTEDFX BOLD.ttf"}) {
        std::string d = assettest::readFile(kTree + "/" + f);
        ASSERT_GT(d.size(), 1000u) << f;
        // TrueType (0x00010000) or CFF-flavoured OpenType ("OTTO").
        EXPECT_TRUE(d.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || d.compare(0, 4, "OTTO") == 0) << f;
    }
}

// The goodbye animation: every region of the atlas lies in the image and every attachment of the
// skeleton names a region; the "Bye" animation exists.
TEST(Animation, ByeSkeletonAtlasAndImageAgree) {
    std::string json = assettest::readFile(kTree + "/spine/bye.json");
    std::string atlas = assettest::readFile(kTree + "/spine/bye.atlas");
    int w = 0, h = 0;
    ASSERT_TRUE(assettest::pngSize(kTree + "/spine/bye.png", w, h));
    EXPECT_EQ(atlas.rfind("bye.png\n", 0), 0u);
    int aw = 0, ah = 0;
    // The atlas must state the size of the image right after its name; both are compared with the
    // PNG header.
    ASSERT_EQ(std::sscanf(atlas.c_str(), "bye.png\nsize: %d,%d", &aw, &ah), 2);
    EXPECT_EQ(aw, w);
    EXPECT_EQ(ah, h);
    std::set<std::string> regions;
    size_t pos = 0;
    // Each pass handles one region and then moves on by 7, the length of "region ", so the same
    // entry is not found again.
    while ((pos = atlas.find("region ", pos)) != std::string::npos) {
        char name[64];
        int x, y, rw, rh;
        // The limit of 63 leaves room for the closing zero in name. Reading stops at white space,
        // so region names cannot contain any.
        ASSERT_EQ(std::sscanf(atlas.c_str() + pos, "region %63s\n  xy: %d, %d\n  size: %d, %d", name, &x, &y, &rw, &rh),
                  5);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + rw <= w && y + rh <= h) << name;
        regions.insert(name);
        pos += 7;
    }
    EXPECT_GE(regions.size(), 5u);
    // Goes from the atlas to the skeleton: each region must be named in the JSON. The search is
    // for the literal text, so the file must have no space after the colon.
    for (auto& r : regions) EXPECT_NE(json.find("\"region\":\"" + r + "\""), std::string::npos) << r;
    EXPECT_NE(json.find("\"Bye\""), std::string::npos);
}

}  // namespace
