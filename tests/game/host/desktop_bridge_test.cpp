// The desktop's host answers: device class, internet, package name, which links may leave the
// program, local analytics, the stand-in video, the date, and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZuvoVideoAds.h"
#include "core/GlobalVar.h"
#include "core/SceneBase.h"
#include "desktop_bridge.h"
#include "game_test_support.h"

namespace {

// Checks the desktop host's answers, partly on a bridge used directly and partly on one installed
// as the game's host inside a test world. The config's leading fields are, in order, low-end
// device, offline, headless, package name and analytics file; the direct tests set these and read
// back what the bridge returns or records. The video tests run a scene whose main layer receives
// the outcome: playing a video puts a card on that scene, and the reward reaches the layer shortly
// after the card has gone. Those tests reset the video state at their end, so that nothing pending
// is carried into the next one.
TEST(DesktopBridge, AnswersFollowTheFlags) {
    struct Case {
        bool low, offline;
        int code;
        bool internet, video;
    };
    // The low flag changes only the code, from 0 to 1; the offline flag takes away both the
    // internet and the video.
    for (Case c :
         {Case{false, false, 0, true, true}, Case{true, false, 1, true, true}, Case{false, true, 0, false, false}}) {
        host::DesktopBridge bridge({c.low, c.offline, true, "", ""});
        EXPECT_EQ(bridge.deviceCapabilityCode(), c.code);
        EXPECT_EQ(bridge.hasInternetAccess(), c.internet);
        EXPECT_EQ(bridge.isRewardedVideoLoaded(HostBridge::kProviderAdMob), c.video);
        EXPECT_FALSE(bridge.isRewardedVideoLoaded(HostBridge::kProviderUnity));
    }
}

TEST(DesktopBridge, PackageNameIsASetting) {
    // With no name in the config the environment variable comes first and the built-in default
    // second. The expected value is worked out the same way, so the test also holds on a machine
    // that sets the variable.
    EXPECT_EQ(host::DesktopBridge({false, false, true, "", ""}).packageName(),
              std::getenv("TARVO_PACKAGE_NAME") ? std::getenv("TARVO_PACKAGE_NAME")
                                                : host::DesktopBridge::kDefaultPackageName);
    EXPECT_EQ(host::DesktopBridge({false, false, true, "org.example.game", ""}).packageName(), "org.example.game");
}

TEST(DesktopBridge, OnlyHttpHttpsAndMailtoLeaveTheProgram) {
    struct Case {
        const char* address;
        bool openable;
    };
    // The scheme must be in lower case and at the very start. Control characters are refused, also
    // the one written as the two bytes c2 9b, while the letter made of c3 a9 passes, so bytes
    // above 7f are not refused as such. The literal with c2 9b is split because a hex escape would
    // otherwise take in the digits 31 as well.
    const Case cases[] = {
        {"https://www.zuvoworks.com", true},
        {"http://zuvoworks.com/apps", true},
        {"mailto:hello@zuvoworks.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://zuvoworks.com", false},
        {"", false},
        {"https://a b", false},
        {"HTTPS://upper.case", false},
        {"-https://option.like", false},
        {"https://a\vb", false},
        {"https://a\fb", false},
        {"https://a\x1b]0;title\x07", false},
        {"https://a\x7f", false},
        {"https://a\xc2\x9b"
         "31m",
         false},
        {"https://caf\xc3\xa9.example", true},
    };
    for (const auto& c : cases) {
        // A new bridge for each address, so lastOpened() cannot still hold the address of an
        // earlier case.
        host::DesktopBridge bridge({false, false, true, "", ""});
        EXPECT_EQ(host::DesktopBridge::isOpenableAddress(c.address), c.openable) << c.address;
        EXPECT_EQ(bridge.openUrl(c.address), c.openable) << c.address;
        EXPECT_EQ(bridge.lastOpened(), c.openable ? c.address : "") << c.address;
    }
}

TEST(DesktopBridge, NulAndMailHeadersOtherThanSubjectAndBodyNeverLeave) {
    // The length is passed because a string built from the pointer alone would end at the zero
    // byte, and the part behind it would never be tested.
    EXPECT_FALSE(host::DesktopBridge::isOpenableAddress(std::string("https://a\0.evil", 16)));
    // Refused headers are dropped and the mail still opens. The kept ones stay in order and as
    // spelled, so Body passes with its capital; when none is left the question mark goes as well.
    const std::pair<const char*, const char*> mails[] = {
        {"mailto:hello@zuvoworks.com", "mailto:hello@zuvoworks.com"},
        {"mailto:a@b.c?subject=Hi&body=Halo", "mailto:a@b.c?subject=Hi&body=Halo"},
        {"mailto:a@b.c?attach=/etc/passwd&subject=Hi", "mailto:a@b.c?subject=Hi"},
        {"mailto:a@b.c?cc=x@y.z&BCC=q@r.s&Attachment=~/.ssh/id_rsa", "mailto:a@b.c"},
        {"mailto:a@b.c?Body=x&from=evil", "mailto:a@b.c?Body=x"},
    };
    for (const auto& [asked, opened] : mails) {
        host::DesktopBridge bridge({false, false, true, "", ""});
        EXPECT_TRUE(bridge.openUrl(asked)) << asked;
        EXPECT_EQ(bridge.lastOpened(), opened);
    }
}

TEST(DesktopBridge, FallbackKeySettingComesFromTheEnvironmentUnlessGiven) {
    const char* old = std::getenv("TARVO_FALLBACK_KEY");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    const std::string saved = old ? old : "";
    setenv("TARVO_FALLBACK_KEY", "kunci-dari-lingkungan", 1);
    EXPECT_EQ(host::DesktopBridge({false, false, true, "", ""}).fallbackKeySetting(), "kunci-dari-lingkungan");
    host::DesktopBridgeConfig given{false, false, true, "", ""};
    given.fallbackKey = "kunci-dari-tuan-rumah";
    // The variable is still set here, so this shows that the config's key wins over it.
    EXPECT_EQ(host::DesktopBridge(given).fallbackKeySetting(), "kunci-dari-tuan-rumah");
    unsetenv("TARVO_FALLBACK_KEY");
    EXPECT_EQ(host::DesktopBridge({false, false, true, "", ""}).fallbackKeySetting(), "");
    // Put back only if it was set before; otherwise the unsetenv above has already left things as
    // they were.
    if (old) setenv("TARVO_FALLBACK_KEY", saved.c_str(), 1);
}

TEST(DesktopBridge, AnalyticsAreAppendedToALocalFile) {
    gametest::World w;
    const std::string file = w.dir() + "analytics.log";
    host::DesktopBridge bridge({false, false, true, "", file});
    bridge.logScreen("SceneSplash");
    bridge.logEvent("info", "facebook");
    // A second bridge on the same file while the first still exists: the file must not be emptied
    // on opening, and the first bridge's lines must already be written.
    host::DesktopBridge again({false, false, true, "", file});
    again.logScreen("SceneLoading");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "screen SceneSplash\nevent info facebook\nscreen SceneLoading\n");
}

class Receiver : public SceneBase, public VideoRewardReceiver {
public:
    std::string typeName() const override { return "Receiver"; }
    void videoSuccess() override { ++successes; }
    void videoCanceled() override { ++cancels; }
    int successes = 0, cancels = 0;

protected:
    void build() override {}
    void playOpening() override {}
};

// Every text shown under node, in drawing order.
std::vector<std::string> texts(lantern::Node* node) {
    std::vector<std::string> out;
    // A missing card gives an empty list, so a lookup by name can be passed straight in and simply
    // fails the check.
    if (!node) return out;
    if (!node->textContent().empty()) out.push_back(node->textContent());
    for (const auto& c : node->children()) {
        auto more = texts(c.get());
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

bool shows(const std::vector<std::string>& all, const std::string& text) {
    // Compares whole texts, so the countdown's "1" is not found inside a longer text.
    return std::find(all.begin(), all.end(), text) != all.end();
}

TEST(DesktopBridge, StandInVideoCountsDownAndSucceedsInAWindowOnly) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        gametest::World w;
        HostBridge::install(
            std::make_unique<host::DesktopBridge>(host::DesktopBridgeConfig{false, false, headless, "", ""}));
        auto scene = SceneBase::makeScene<Receiver>();
        auto* receiver = dynamic_cast<Receiver*>(scene->childByTag(SceneBase::kMainLayerTag));
        w.stage().runScene(scene);
        ASSERT_TRUE(ZuvoVideoAds::isVideoAvailable());
        ZuvoVideoAds::playVideo(VideoVar::REWARD1);
        w.seconds(0.1f);
        lantern::Node* card = scene->childByName(host::DesktopBridge::kStandInName);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(shows(texts(card), "STAND-IN VIDEO"));
        EXPECT_TRUE(shows(texts(card), "2"));
        w.seconds(1);
        // The card is looked up again instead of using the earlier pointer, which would dangle if
        // the card had gone too soon.
        EXPECT_TRUE(shows(texts(scene->childByName(host::DesktopBridge::kStandInName)), "1"));
        EXPECT_EQ(receiver->successes, 0);
        // Adds up to kStandInVideoSeconds + 0.1 since the start, just past the end of the
        // countdown.
        w.seconds(host::DesktopBridge::kStandInVideoSeconds - 1);
        EXPECT_EQ(scene->childByName(host::DesktopBridge::kStandInName), nullptr);
        w.seconds(0.3f);  // the reward's call-back follows a moment later
        // Headless, the card counts down and goes in the same way, but neither a success nor a
        // cancel is reported.
        EXPECT_EQ(receiver->successes, headless ? 0 : 1);
        EXPECT_EQ(receiver->cancels, 0);
        ZuvoVideoAds::reset();
    }
}

TEST(DesktopBridge, TodayIsTheSystemsLocalDate) {
    host::DesktopBridge bridge({false, false, true, "", ""});
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const CalendarDate today = bridge.today();
    EXPECT_EQ(today.day, local.tm_mday);
    // The C library counts months from 0 and years from 1900, so month 0 and year 124 mean January
    // 2024.
    EXPECT_EQ(today.month, local.tm_mon + 1);
    EXPECT_EQ(today.year, local.tm_year + 1900);
}

TEST(DesktopBridge, AnAnswerTakesTheStandInCardAway) {
    gametest::World w;
    auto bridge = std::make_unique<host::DesktopBridge>(host::DesktopBridgeConfig{false, false, true, "", ""});
    // Taken before the move below, after which the installed host owns the bridge.
    host::DesktopBridge* desktop = bridge.get();
    HostBridge::install(std::move(bridge));
    auto scene = SceneBase::makeScene<Receiver>();
    w.stage().runScene(scene);
    ZuvoVideoAds::playVideo(VideoVar::REWARD1);
    w.seconds(0.5f);
    ASSERT_NE(scene->childByName(host::DesktopBridge::kStandInName), nullptr);
    desktop->dismissStandInVideo();
    // Checked with no frame in between: the card has to be gone when the call returns.
    EXPECT_EQ(scene->childByName(host::DesktopBridge::kStandInName), nullptr);
    w.seconds(2);  // nothing of it runs on
    ZuvoVideoAds::reset();
}

TEST(DesktopBridge, ExitEndsTheSoundAndClosesTheProgram) {
    gametest::World w;
    HostBridge::install(std::make_unique<host::DesktopBridge>(host::DesktopBridgeConfig{false, false, true, "", ""}));
    // Music has to be playing first, or finding it stopped afterwards would prove nothing.
    lantern::SoundEngine::shared().playMusic("sfx/theme.ogg", true);
    EXPECT_FALSE(w.stage().exitRequested());
    // Goes in through the game's own exit call, so the way from there to the installed bridge is
    // tested too.
    GlobalVar::jniExitApp();
    EXPECT_EQ(w.sound().musicState(), lantern::MusicState::Stopped);
    EXPECT_TRUE(w.stage().exitRequested());
}

}  // namespace
