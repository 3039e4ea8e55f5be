// Cross-promotion against a loopback server: the feed arriving before the menu is built, the side
// bar and the exit panel with their impressions and clicks, the retry, and a hostile server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "lantern/downloads.h"
#include "lantern/image.h"
#include "loopback_http.h"
#include "menu_fixture.h"
#include "promo/ZuvoCrossAds.h"
#include "promo/ZuvoCrossAdsDialog.h"
#include "promo/ZuvoCrossAdsSide.h"

using testing_support::HttpReply;
using testing_support::LoopbackHttp;

namespace {

// Runs the cross-promotion code against a local HTTP server whose answers are chosen by a Mode,
// then checks the menu, the request counts and the files on disk. A test builds a PromoWorld,
// launches, lets the network settle, opens the menu and reads impressions from the server and
// clicks from the addresses handed to the host. The feed gives each unit the id 11 plus its
// position, which ties the ids in the expectations to the order of this array. The promotion state
// is static and outlives a test, so PromoWorld resets it when it is built and again when it goes.
// Menus pick up the icons when they are built, so the feed has to be in before openMenu.
const char* const kUnits[] = {"icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4", "exit_ads_en", "exit_ads_id"};
// exit_ads_en stands at index 4, hence 11 + 4 = 15. Reordering kUnits moves this id and the ids 11
// to 14 expected for the side bar.
constexpr int kExitEnId = 15;  // kUnits[i] has id 11 + i

// A flat PNG of side x side pixels (made once per side).
std::string pngBytes(int side = 96) {
    static std::map<int, std::string> made;
    auto& bytes = made[side];
    // An empty string marks a size not made yet, because looking up a new side creates an empty
    // entry. If the file could not be read back, the entry stays empty and the next call tries
    // again.
    if (bytes.empty()) {
        // The process id keeps test programs running side by side from overwriting each other's
        // file.
        const std::string path =
            std::filesystem::temp_directory_path() / ("tk-promo-" + std::to_string(getpid()) + ".png");
        lantern::savePng(lantern::Image(side, side, {40, 160, 220, 255}), path);
        std::ifstream in(path, std::ios::binary);
        bytes.assign((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove(path);
    }
    return bytes;
}

// A PNG header claiming width x height, with an IEND after it (no pixel data).
std::string claimedPng(uint32_t width, uint32_t height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // Most significant byte first, as PNG wants its numbers: 100000 is 0x000186A0 and goes out as
    // 00 01 86 A0.
    auto be32 = [&b](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(char((v >> s) & 0xff));
    };
    // The length of the header data: 4 bytes of width, 4 of height and the 5 single bytes below.
    be32(13);
    b += "IHDR";
    be32(width);
    be32(height);
    // The length is given because the literal holds zero bytes; without it the string would end
    // after the first two.
    b += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC
    // IEND carries no data, so its length is zero.
    be32(0);
    b += "IEND";
    be32(0);
    return b;
}

// Names go in without JSON escaping, so a caller has to pass them already escaped: BadNames sends
// a, two backslashes and b, which a JSON parser reads as a single backslash between the letters.
// Entry i gets id 11 + i and the picture /img/i.png.
std::string feedOf(const std::vector<std::string>& names, const std::string& pictureBase) {
    std::string ads;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) ads += ",";
        ads += "{\"id_unit\":" + std::to_string(11 + i) + ",\"name_unit\":\"" + names[i] + "\",\"url_image\":\"" +
               pictureBase + "/img/" + std::to_string(i) + ".png\"}";
    }
    return "{\"ads\":[" + ads + "]}";
}

std::vector<std::string> allUnits() { return {std::begin(kUnits), std::end(kUnits)}; }

// The server's fault modes, and a server that behaves.
enum class Mode {
    // Feed and pictures are both fine. The modes that only spoil pictures get this same six-unit
    // feed, through the default branch of feedReply.
    Good,
    NotFound,
    ServerError,
    Stall,
    Huge,
    Garbage,
    Nested,
    // Well-formed JSON whose "ads" is an object where a list is expected, so the shape is refused
    // and not the syntax.
    AdsObject,
    NoPictures,
    // Names that would reach outside the picture folder, or make no usable file name, if they were
    // pasted into a path.
    BadNames,
    FeedToFile,
    PictureToFile,
    TruncatedPng,
    HugePng,
    // A complete, valid picture that is refused for its size alone, unlike HugePng, which has a
    // header and no pixels.
    OverCapPng,
    BigIcons,
    // Only the first feed request fails, so the retry is what brings the feed.
    FailFirst,
    // A good feed of thirty units whose pictures all stall, which is more than there are download
    // slots.
    ThirtyStalled
};

// Records each address and reports success, so a click can be checked without anything being
// opened.
class PromoHost : public menutest::MenuHost {
public:
    std::vector<std::string> opened;
    bool openUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// A game world with its own server and host. Build one per scenario: the mode is fixed for its
// lifetime and the request counts start from nothing.
class PromoWorld : public gametest::World {
public:
    explicit PromoWorld(Mode mode) : mode_(mode), server_([this](const std::string& p, int i) { return reply(p, i); }) {
        auto host = std::make_unique<PromoHost>();
        // The bridge takes ownership two lines down, so this is a borrowed pointer, good only
        // while this host stays installed.
        host_ = host.get();
        HostBridge::install(std::move(host));
        gametest::loadNumberedPacks();
        ZuvoGUI::reset();
        ZuvoVideoAds::reset();
        ZuvoCrossAds::reset();
        ZuvoCrossAdsDialog::reset();
        // One second to connect and one and a half in total, so stalled transfers end well inside
        // the ten seconds that settle allows.
        ZuvoCrossAds::setTimeouts(1000, 1500);
        // The exit tests look for the EN_ button images and for id 15, which go with this
        // language.
        GlobalVar::language = 1;
    }
    // The server address and the time limits are static too; without this the next test would
    // start with the address of a server that is gone and with the short limits.
    ~PromoWorld() {
        ZuvoCrossAds::reset();
        ZuvoCrossAds::setServer("");
        ZuvoCrossAds::setTimeouts(lantern::TransferLimits{}.connectTimeoutMs, lantern::TransferLimits{}.totalTimeoutMs);
    }

    // Launch as start-up does, and let the network settle (a frame a picture passes).
    void launch(bool withServer = true) {
        // The address has to be set before the init call, which sends the feed request.
        ZuvoCrossAds::setServer(withServer ? server_.base() : "");
        ZuvoCrossAds::initWithPackageName("test.package");
        settle();
    }
    // The network idle, and the pictures it brought decoded and taken in (one a frame).
    void settle() {
        // The order matters: a finished download hands its picture to the decoder, and a decoded
        // picture waits until a frame takes it in. Impressions are requests as well, so tests also
        // call this before counting them.
        EXPECT_TRUE(lantern::Downloads::shared().waitIdle(10));
        EXPECT_TRUE(ZuvoCrossAds::waitForDecodes(10));
        while (ZuvoCrossAds::picturesPending() > 0) stage().frame(gametest::kFrame);
    }
    SceneMenu* openMenu() {
        stage().runScene(SceneMenu::scene());
        stage().frame(gametest::kFrame);
        // Runs past the opening animation, with a tenth of a second to spare, so positions and
        // scales are at rest when a test reads them.
        seconds(SceneMenu::kOpeningSeconds + 0.1f);
        // Gives null if the main layer is some other scene's, which the callers assert on.
        return dynamic_cast<SceneMenu*>(stage().mainLayer());
    }
    bool anyPictureLoaded() const {
        for (const char* unit : kUnits) {
            if (ZuvoCrossAds::isLoaded(unit)) return true;
        }
        return false;
    }
    // Files below the writable folder other than the store, its log, the feed and the instance lock.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir())) {
            // Searching backwards from position 0 tests for a prefix, so anything beginning with
            // store.dat is passed over, its log included. Names beginning with unit_ are passed
            // over too.
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind("store.dat", 0) != 0 && name != "ZUVAds.json" &&
                name != "instance.lock" && name.rfind("unit_", 0) != 0) {
                out.push_back(e.path().string());
            }
        }
        return out;
    }
    bool tapImage(const std::string& image) {
        const lantern::Vec2 at = centreOf(image);
        // A negative x stands for an image that was not found; the tap is then skipped and the
        // caller's assertion fails at the right place.
        if (at.x < 0) return false;
        tap(at);
        return true;
    }
    // Counts requests for the exact path, so it only works for the package name that launch
    // passes.
    int impressions(int id) const {
        return server_.count("/cross/v2/ads_view/" + std::to_string(id) + "/test.package/android");
    }
    LoopbackHttp& server() { return server_; }
    PromoHost& promoHost() { return *host_; }

private:
    HttpReply reply(const std::string& path, int) {
        // Three kinds of path: the feed, matched whole; pictures, matched by prefix; and
        // everything else, which gets a plain "ok" that serves the impressions.
        HttpReply r;
        const bool feed = path == "/cross/v2/ads_request/test.package/android";
        if (feed) return feedReply();
        if (path.rfind("/img/", 0) == 0) {
            if (mode_ == Mode::ThirtyStalled) r.stall = true;
            else if (mode_ == Mode::PictureToFile) r.status = 302, r.location = "file:///etc/passwd";
            else if (mode_ == Mode::TruncatedPng) r.body = pngBytes().substr(0, pngBytes().size() / 2);
            else if (mode_ == Mode::HugePng) r.body = claimedPng(100000, 100000);
            else if (mode_ == Mode::OverCapPng) r.body = pngBytes(1024);
            else if (mode_ == Mode::BigIcons) r.body = pngBytes(200);
            else r.body = pngBytes();
            return r;
        }
        r.body = "ok";  // impressions
        return r;
    }
    HttpReply feedReply() {
        HttpReply r;
        r.contentType = "application/json";
        const std::string base = server_.base();
        switch (mode_) {
            case Mode::NotFound: r.status = 404; break;
            case Mode::ServerError: r.status = 500; break;
            case Mode::Stall: r.stall = true; break;
            // 64 KiB sent 800 times is 52,428,800 bytes, so the large answer never has to be held
            // here as one string.
            case Mode::Huge: r.body = std::string(64 * 1024, ' '), r.repeat = 800; break;
            case Mode::Garbage: r.body = "\x01\xff<html>not json at all{{{"; break;
            // A parser that calls itself for each level could run out of stack here; the brackets
            // balance, so depth is the only thing wrong.
            case Mode::Nested: r.body = "{\"ads\":" + std::string(100000, '[') + std::string(100000, ']') + "}"; break;
            case Mode::AdsObject: r.body = "{\"ads\":{\"id_unit\":1,\"name_unit\":\"icon_ads1\"}}"; break;
            // Both entries are listed, but there is no address to fetch a picture from.
            case Mode::NoPictures:
                r.body =
                    "{\"ads\":[{\"id_unit\":1,\"name_unit\":\"icon_ads1\"},{\"id_unit\":2,\"name_unit\":\"exit_ads_"
                    "en\"}]}";
                break;
            case Mode::BadNames:
                r.body = feedOf({"../x", "/abs", "a/b", "a\\\\b", "..", "", std::string(300, 'n')}, base);
                break;
            case Mode::FeedToFile: r.status = 302, r.location = "file:///etc/passwd"; break;
            case Mode::ThirtyStalled: {
                std::vector<std::string> names;
                for (int i = 0; i < 30; ++i) names.push_back("unit" + std::to_string(i));
                r.body = feedOf(names, base);
                break;
            }
            case Mode::FailFirst:
                // The count goes up on each request: the first sees 0 and gets a 500, the second
                // sees 1 and falls through to the good feed.
                if (feedRequests_++ == 0) {
                    r.status = 500;
                    break;
                }
                [[fallthrough]];
            default: r.body = feedOf(allUnits(), base); break;
        }
        return r;
    }

    Mode mode_;
    int feedRequests_ = 0;
    // Declared after mode_ and feedRequests_, which its reply callback reads: members are built in
    // this order and destroyed in reverse, so both exist for as long as the server does.
    LoopbackHttp server_;
    PromoHost* host_ = nullptr;
};

// Null means either no such node or one that is hidden, so a non-null result proves the icon can
// be seen.
lantern::Node* sideIcon(PromoWorld& w, const char* unit) {
    lantern::Node* n = w.findNamed(unit);
    return n && n->isVisibleInTree() ? n : nullptr;
}

TEST(PromoTest, MenuBuiltAfterTheFeedShowsTheSideBarSlidingIn) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    w.launch();
    for (const char* unit : kUnits) EXPECT_TRUE(ZuvoCrossAds::isLoaded(unit)) << unit;
    SceneMenu* menu = w.openMenu();
    ASSERT_NE(menu, nullptr);
    lantern::Node* bar = w.findNamed(ZuvoCrossAdsSide::kName);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->position().x, 0);  // slid back in from -130
    for (const char* unit : ZuvoCrossAdsSide::kUnits) {
        lantern::Node* icon = sideIcon(w, unit);
        ASSERT_NE(icon, nullptr) << unit;
        EXPECT_FLOAT_EQ(icon->scaleX(), 1);
    }
    // The menu sends its impressions as requests; they have to finish before the server can count
    // them.
    w.settle();
    for (int id = 11; id <= 14; ++id) EXPECT_EQ(w.impressions(id), 1) << id;

    // icon_ads2 is at index 1, so the click address has to carry id 12.
    w.tap(w.findNamed("icon_ads2")->worldBoundingBox().center());
    ASSERT_EQ(w.promoHost().opened.size(), 1u);
    EXPECT_EQ(w.promoHost().opened[0], w.server().base() + "/cross/v2/ads_click/12/test.package/android");
}

// Back is pressed five times: panel, close, plain dialog, close, panel again. The impressions show
// which one came up, three for each showing of the panel, so 3 after the first and 6 at the end.
TEST(PromoTest, ExitPanelAndPlainDialogTakeTurns) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    w.launch();
    SceneMenu* menu = w.openMenu();
    ASSERT_NE(menu, nullptr);

    w.back();
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    ASSERT_NE(w.findNamed(ZuvoCrossAdsDialog::kName), nullptr);
    EXPECT_TRUE(ZuvoCrossAdsDialog::isShowingExitAds());
    // The side bar gives way while the panel is up and has to return once the panel is closed,
    // checked further down.
    EXPECT_FALSE(ZuvoCrossAdsSide::isVisible(menu));
    w.settle();
    EXPECT_EQ(w.impressions(kExitEnId), 3);  // both button images and the shadow
    // The picture and its shadow share a centre.
    const std::string picture = ZuvoCrossAds::picturePath(ZuvoCrossAdsDialog::exitUnit());
    std::vector<lantern::Vec2> centres;
    w.forEachNode([&](lantern::Node* n) {
        // Matching by image path finds the button's normal image, its pressed image and the
        // shadow; the visibility test drops the pressed one.
        if (n->imageName() == picture && n->isVisibleInTree()) centres.push_back(n->worldBoundingBox().center());
    });
    ASSERT_EQ(centres.size(), 2u);  // the pressed image is hidden
    EXPECT_NEAR(centres[0].x, centres[1].x, 1);
    EXPECT_NEAR(centres[0].y, centres[1].y, 1);

    ASSERT_TRUE(w.tapImage("internal/ExitDialog/EN_ButtonInstall.png"));
    ASSERT_EQ(w.promoHost().opened.size(), 1u);
    EXPECT_EQ(w.promoHost().opened[0],
              w.server().base() + "/cross/v2/ads_click/" + std::to_string(kExitEnId) + "/test.package/android");

    w.back();  // closes the panel
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    EXPECT_EQ(w.findNamed(ZuvoCrossAdsDialog::kName), nullptr);
    // The panel is renamed or replaced on its way out, so both names must be gone before the next
    // press of back.
    EXPECT_EQ(w.findNamed(ZuvoCrossAdsDialog::kUsedName), nullptr);
    EXPECT_FALSE(ZuvoCrossAdsDialog::isShowingExitAds());
    EXPECT_TRUE(ZuvoCrossAdsSide::isVisible(menu));
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateNone);

    w.back();  // the plain dialog's turn
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    EXPECT_EQ(w.findNamed(ZuvoCrossAdsDialog::kName), nullptr);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);
    w.back();
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    w.back();  // and the panel's again
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    EXPECT_NE(w.findNamed(ZuvoCrossAdsDialog::kName), nullptr);
    w.settle();
    EXPECT_EQ(w.impressions(kExitEnId), 6);
}

TEST(PromoTest, ExitButtonOfThePanelSaysGoodbye) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    w.launch();
    w.openMenu();
    w.back();
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    ASSERT_TRUE(w.tapImage("internal/ExitDialog/EN_ButtonExit.png"));
    EXPECT_TRUE(w.until("SceneBye", 2));
}

// The two callbacks fire at different moments: the close callback during the first hide call, the
// closed callback once the hide animation has run. The second hide call falls between them and
// must trigger neither again.
TEST(PromoTest, HidingTwiceActsOnce) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    w.launch();
    SceneMenu* menu = w.openMenu();
    int closes = 0, closed = 0;
    ZuvoCrossAdsDialog::_exitAdsClosedCallback = [&closed](lantern::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        ++closed;
    };
    ZuvoCrossAdsDialog::showExitAds(
        menu, "PanelExit.png", "ButtonClose1.png", [&closes](lantern::MenuItem*) { ++closes; }, 100);
    w.seconds(0.6f);
    ZuvoCrossAdsDialog::hideExitAds(menu);
    ZuvoCrossAdsDialog::hideExitAds(menu);
    EXPECT_EQ(closes, 1);
    // Still counted as showing while it animates out, which is why the state is read both before
    // and after kHideSeconds.
    EXPECT_TRUE(ZuvoCrossAdsDialog::isShowingExitAds());
    w.seconds(ZuvoCrossAdsDialog::kHideSeconds + 0.05f);
    EXPECT_FALSE(ZuvoCrossAdsDialog::isShowingExitAds());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(w.findNamed(ZuvoCrossAdsDialog::kUsedName), nullptr);
}

// Works on the parser alone, with no world or server. Of the five elements the bare 5 is dropped
// and four are kept, both entries named "a" among them; the lookup gives 9 for that name. An id
// that is missing, or is a string, reads as 0, the same as an unknown name.
TEST(PromoTest, SameNameTwiceUsesTheLaterId) {
    ZuvoCrossAds::reset();
    ZuvoCrossAds::_jsonData =
        "{\"ads\":[{\"id_unit\":3,\"name_unit\":\"a\"},{\"id_unit\":9,\"name_unit\":\"a\"},"
        "{\"name_unit\":\"b\"},{\"id_unit\":\"7\",\"name_unit\":\"c\"},5]}";
    ZuvoCrossAds::parseAds();
    ASSERT_EQ(ZuvoCrossAds::adsVector.size(), 4u);
    EXPECT_EQ(ZuvoCrossAds::getAdIdByName("a"), 9);
    EXPECT_EQ(ZuvoCrossAds::getAdIdByName("b"), 0);
    EXPECT_EQ(ZuvoCrossAds::getAdIdByName("c"), 0);  // not an integer
    EXPECT_EQ(ZuvoCrossAds::getAdIdByName("none"), 0);
    ZuvoCrossAds::reset();
}

TEST(PromoTest, HostileServerLeavesTheGameWithoutPromotion) {
    REQUIRE_ASSET_TREE();
    const struct {
        const char* what;
        Mode mode;
        // Zero where the feed itself is refused; 2, 7 or 6 where the feed is accepted and only its
        // pictures fail.
        size_t entries;  // in the list afterwards
    } cases[] = {
        {"404", Mode::NotFound, 0},
        {"500", Mode::ServerError, 0},
        {"stalled answer", Mode::Stall, 0},
        {"50 MB body", Mode::Huge, 0},
        {"garbage", Mode::Garbage, 0},
        {"nested 100 000 deep", Mode::Nested, 0},
        {"ads an object", Mode::AdsObject, 0},
        {"no url_image", Mode::NoPictures, 2},
        {"names ../x /abs a/b a\\b .. empty 300 characters", Mode::BadNames, 7},
        {"feed redirected to file://", Mode::FeedToFile, 0},
        {"picture redirected to file://", Mode::PictureToFile, 6},
        {"truncated PNG", Mode::TruncatedPng, 6},
        {"PNG claiming 100 000 x 100 000", Mode::HugePng, 6},
        {"PNG of 1024 x 1024, over the picture cap", Mode::OverCapPng, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so no list, picture or file from one can hide a failure in
        // the next.
        PromoWorld w(c.mode);
        w.launch();
        EXPECT_EQ(ZuvoCrossAds::adsVector.size(), c.entries);
        EXPECT_FALSE(w.anyPictureLoaded());
        // The text after << is only evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(w.strayFiles().empty()) << w.strayFiles().front();
        SceneMenu* menu = w.openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(w.findNamed(ZuvoCrossAdsSide::kName), nullptr);  // the more-games button only
        for (const char* unit : ZuvoCrossAdsSide::kUnits) EXPECT_EQ(w.findNamed(unit), nullptr);
        // The first press of back goes straight to the plain dialog: with no exit picture loaded,
        // the panel does not get its turn.
        w.back();
        w.seconds(SceneMenu::kDialogSeconds + 0.1f);
        EXPECT_EQ(w.findNamed(ZuvoCrossAdsDialog::kName), nullptr);
        EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);  // the plain dialog
        w.settle();
    }
}

TEST(PromoTest, FeedKeptWhenALaterDownloadFails) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    w.launch();
    ASSERT_EQ(ZuvoCrossAds::adsVector.size(), 6u);
    // Stands in for a bad later answer by parsing one directly. A refused feed must leave the
    // earlier list and its loaded pictures as they were.
    ZuvoCrossAds::_jsonData = "{\"ads\":{}}";
    ZuvoCrossAds::parseAds();
    EXPECT_EQ(ZuvoCrossAds::adsVector.size(), 6u);
    EXPECT_TRUE(ZuvoCrossAds::isLoaded("icon_ads1"));
}

TEST(PromoTest, FeedArrivesOnTheRetryAndTheNextMenuShowsTheIcons) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::FailFirst);
    w.launch();
    EXPECT_TRUE(ZuvoCrossAds::adsVector.empty());
    w.openMenu();
    EXPECT_EQ(w.findNamed("icon_ads1"), nullptr);
    // Opening the menu has used kOpeningSeconds and about 0.1 s, so this stops some 0.4 s short of
    // the retry; the further second below then crosses it.
    w.seconds(ZuvoCrossAds::kRetrySeconds - SceneMenu::kOpeningSeconds - 0.5f);
    w.settle();
    EXPECT_EQ(w.server().count("/cross/v2/ads_request/test.package/android"), 1);
    w.seconds(1);  // the 25 s tick
    w.settle();
    EXPECT_EQ(w.server().count("/cross/v2/ads_request/test.package/android"), 2);
    EXPECT_TRUE(ZuvoCrossAds::isLoaded("icon_ads4"));
    // The menu already open keeps its iconless bar, so a new one is built to show them.
    w.openMenu();
    for (const char* unit : ZuvoCrossAdsSide::kUnits) EXPECT_NE(sideIcon(w, unit), nullptr) << unit;
    // One more full period, to show that the retry stops after a success.
    w.seconds(ZuvoCrossAds::kRetrySeconds + 1);
    w.settle();
    EXPECT_EQ(w.server().count("/cross/v2/ads_request/test.package/android"), 2);  // no failure, no retry
}

TEST(PromoTest, AllSlotsBusyReusesSlotZero) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::ThirtyStalled);
    // The download pool is shared by the whole program, so only the increase over this count
    // belongs to the test.
    const size_t before = lantern::Downloads::shared().activeCount();
    ZuvoCrossAds::setServer(w.server().base());
    ZuvoCrossAds::initWithPackageName("test.package");
    // Polls by hand, for up to 500 x 10 ms = 5 s, and stops once the feed is parsed. Calling
    // settle here would wait until the stalled pictures had timed out, and the slots would be free
    // again.
    for (int i = 0; i < 500 && ZuvoCrossAds::adsVector.size() < 30; ++i) {
        lantern::Downloads::shared().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ZuvoCrossAds::adsVector.size(), 30u);
    // 30 pictures in 25 slots: the last five each replaced the transfer in slot 0.
    EXPECT_EQ(lantern::Downloads::shared().activeCount() - before, size_t(ZuvoCrossAds::kSlots));
    // With every slot busy the search answers 0 and not an error value, which is why the extra
    // pictures land in slot 0.
    EXPECT_EQ(ZuvoCrossAds::getIdleDownloader(), 0);
    w.settle();  // the stalled pictures time out
    // A timeout has to free the slot like a finished transfer does, or the slots would stay taken.
    for (bool busy : ZuvoCrossAds::_isDownloading) EXPECT_FALSE(busy);
    EXPECT_FALSE(w.anyPictureLoaded());
}

// Counts this process's open sockets from the links in /proc/self/fd, so it works on Linux only. A
// descriptor whose link cannot be read is skipped and does not throw.
int openSockets() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        auto target = std::filesystem::read_symlink(e.path(), ec);
        if (!ec && target.string().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

TEST(PromoTest, WithoutAServerNoRequestAndTheMenuAsBefore) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    std::filesystem::create_directories(w.dir() + "internal");
    // The pictures are put on disk first, so the missing icons are due to the missing feed and not
    // to missing files.
    for (const char* unit : kUnits) std::ofstream(ZuvoCrossAds::picturePath(unit), std::ios::binary) << pngBytes();
    // Counted after the world is built, so the server's own socket is in both counts.
    const int sockets = openSockets();
    const uint64_t started = lantern::Downloads::shared().startedCount();
    w.launch(false);
    w.openMenu();
    // Two whole retry periods, long enough for a wrongly scheduled retry to show up as a started
    // download.
    w.seconds(ZuvoCrossAds::kRetrySeconds * 2);
    w.back();
    w.seconds(SceneMenu::kDialogSeconds + 0.1f);
    EXPECT_EQ(lantern::Downloads::shared().startedCount(), started);
    EXPECT_EQ(openSockets(), sockets);
    EXPECT_TRUE(w.server().paths().empty());
    EXPECT_EQ(w.findNamed("icon_ads1"), nullptr);
    EXPECT_EQ(ZuvoGUI::STATE, ZuvoGUI::kStateExit);
    EXPECT_FALSE(w.stage().isScheduled(ZuvoCrossAds::kRetryKey));
}

TEST(PromoTest, PicturesAreDecodedOffTheMainThreadAndTakenInOneAFrame) {
    REQUIRE_ASSET_TREE();
    PromoWorld w(Mode::Good);
    // Starts by hand and not through launch, whose settle would run the frames that this test
    // wants to count.
    ZuvoCrossAds::setServer(w.server().base());
    ZuvoCrossAds::initWithPackageName("test.package");
    EXPECT_TRUE(lantern::Downloads::shared().waitIdle(10));
    ASSERT_TRUE(ZuvoCrossAds::waitForDecodes(10));
    // Six pictures decoded, none taken in before a frame, then one a frame.
    EXPECT_EQ(ZuvoCrossAds::picturesPending(), 6u);
    EXPECT_FALSE(w.anyPictureLoaded());
    // After the first frame 5 wait and 6 - 5 = 1 is taken in, and so on down to 0 and 6. The break
    // comes before the decrement because an unsigned count would wrap round below zero.
    for (size_t left = 5;; --left) {
        w.stage().frame(gametest::kFrame);
        EXPECT_EQ(ZuvoCrossAds::picturesPending(), left);
        EXPECT_EQ(ZuvoCrossAds::_pictures.size(), 6 - left);
        if (left == 0) break;
    }
    EXPECT_FALSE(w.stage().isScheduled(ZuvoCrossAds::kPicturesKey));  // nothing on its way: no tick
}

TEST(PromoTest, OversizedPicturesFitTheSideBarAndSmallOnesAreNotEnlarged) {
    REQUIRE_ASSET_TREE();
    // One size above the bar's width and one below it: 200 is scaled by 0.65 to 130, while 96
    // already fits and keeps its size.
    for (Mode mode : {Mode::BigIcons, Mode::Good}) {
        PromoWorld w(mode);
        w.launch();
        w.openMenu();
        w.seconds(1);
        for (const char* unit : ZuvoCrossAdsSide::kUnits) {
            lantern::Node* picture = nullptr;
            w.forEachNode([&](lantern::Node* n) {
                // Several nodes can show the same picture; the first one found is measured.
                if (!picture && n->imageName() == ZuvoCrossAds::picturePath(unit)) picture = n;
            });
            ASSERT_NE(picture, nullptr) << unit;
            // The world box includes the scale of the node and its parents, so this is the width
            // as shown.
            const float width = picture->worldBoundingBox().size.width;
            if (mode == Mode::BigIcons) EXPECT_FLOAT_EQ(width, ZuvoCrossAdsSide::kBarWidth) << unit;  // 200 down to 130
            else EXPECT_FLOAT_EQ(width, 96) << unit;                                                  // as it came
        }
    }
}

}  // namespace
