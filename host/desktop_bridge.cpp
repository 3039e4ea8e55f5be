// Desktop host bridge.
#include "desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/scene.h"
#include "lantern/stage.h"

extern char** environ;

namespace host {
namespace {

constexpr const char* kTag = "host";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr const char* kCardFont = "fonts/Dimbo.ttf";
constexpr int kCardZ = 10000;  // above every dialog of the game
constexpr lantern::Size kCardSize{620, 340};

lantern::Label* addLine(lantern::Node* card, const std::string& text, float size, lantern::Color4B colour, float y) {
    auto label = lantern::Label::create(text, kCardFont, size);
    label->setTextColor(colour);
    label->setPosition(kCardSize.width / 2, y);
    return card->add(std::move(label));
}

// Collects browser launchers that have ended, so none stays a zombie.
void reapLaunchers() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeConfig config) : config_(std::move(config)), check_(config_.checkSeed) {
    if (config_.packageName.empty()) {
        const char* env = std::getenv("TARVO_PACKAGE_NAME");
        config_.packageName = env && *env ? env : kDefaultPackageName;
    }
}

bool DesktopBridge::isOpenableAddress(const std::string& address) {
    if (address.find_first_of(" \t\r\n") != std::string::npos) return false;
    return startsWith(address, "http://") || startsWith(address, "https://") || startsWith(address, "mailto:");
}

int DesktopBridge::deviceCapabilityCode() { return config_.lowDevice ? 1 : 0; }

std::string DesktopBridge::packageName() { return config_.packageName; }

bool DesktopBridge::hasInternetAccess() { return !config_.offline; }

bool DesktopBridge::isTablet() { return true; }  // a desktop screen has a tablet's room

void DesktopBridge::showRate() { openUrl(kStorePage + config_.packageName); }

void DesktopBridge::showMail() { openUrl("mailto:" + MakerSettings::current().mail); }

void DesktopBridge::openOtherApp(const std::string& id) { openUrl(kStorePage + id); }

bool DesktopBridge::openUrl(const std::string& address) {
    if (!isOpenableAddress(address)) {
        lantern::logLine(kTag, "refused to open '" + address + "': only http, https and mailto");
        return false;
    }
    if (config_.noLinks) {
        lantern::logLine(kTag, "links are off (--no-links): not opening " + address);
        return false;
    }
    if (config_.askGrownUp) return check_.ask(address, [this, address] { launch(address); });
    return launch(address);
}

bool DesktopBridge::launch(const std::string& address) {
    lastOpened_ = address;
    opened_.push_back(address);
    if (config_.headless) {
        lantern::logLine(kTag, "open " + address + " (headless: not opened)");
        return true;
    }
    reapLaunchers();
    char opener[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        lantern::logLine(kTag, "could not start xdg-open for " + address);
        return false;
    }
    return true;
}

void DesktopBridge::logScreen(const std::string& name) { appendAnalytics("screen " + name); }

void DesktopBridge::logEvent(const std::string& a, const std::string& b) { appendAnalytics("event " + a + " " + b); }

void DesktopBridge::appendAnalytics(const std::string& line) {
    if (config_.analyticsFile.empty()) return;
    std::ofstream out(config_.analyticsFile, std::ios::app);
    if (!out) {
        lantern::logLine(kTag, "cannot append to " + config_.analyticsFile);
        return;
    }
    out << line << '\n';
}

bool DesktopBridge::isRewardedVideoLoaded(int provider) {
    return !config_.offline && !config_.noVideo && provider == kProviderAdMob;
}

// A card over the running scene that says what it stands for and counts the seconds down. In a
// window its end reports success; headless the script's "video" command answers.
void DesktopBridge::showRewardedVideo(int /*provider*/) {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    if (!scene) return;
    dismissStandInVideo();
    const lantern::Size screen = stage->visibleSize();
    auto overlay = lantern::LayerColor::create({0, 0, 0, 200}, screen);
    overlay->setName(kStandInName);
    auto card = lantern::LayerColor::create({32, 36, 56, 255}, kCardSize);
    card->setPosition((screen.width - kCardSize.width) / 2, (screen.height - kCardSize.height) / 2);
    addLine(card.get(), "STAND-IN VIDEO", 50, {255, 214, 80, 255}, 285);
    addLine(card.get(), "On a phone a rewarded video plays here.", 26, {255, 255, 255, 255}, 225);
    addLine(card.get(), "Video pengganti: di ponsel, video hadiah diputar di sini.", 22, {200, 210, 235, 255}, 190);
    lantern::Label* count = addLine(card.get(), "", 84, {255, 255, 255, 255}, 95);
    overlay->add(std::move(card));

    // One step a second: the count shows the whole seconds still to go.
    std::vector<lantern::ActionPtr> steps;
    const int whole = int(std::ceil(kStandInVideoSeconds));
    for (int left = whole; left > 0; --left) {
        steps.push_back(lantern::callFunc([count, left] { count->setString(std::to_string(left)); }));
        steps.push_back(lantern::delay(kStandInVideoSeconds / float(whole)));
    }
    const bool answers = !config_.headless;
    steps.push_back(lantern::callFunc([answers] {
        if (answers) ZuvoVideoAds::onVideoSuccess();
    }));
    steps.push_back(lantern::removeSelf());
    scene->add(std::move(overlay), kCardZ)->runAction(lantern::sequence(std::move(steps)));
}

void DesktopBridge::dismissStandInVideo() {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    if (lantern::Node* card = scene ? scene->childByName(kStandInName) : nullptr) card->removeFromParent();
}

void DesktopBridge::exitApp() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->requestExit();
}

std::unique_ptr<WebView> DesktopBridge::createWebView() { return webViews_ ? webViews_() : nullptr; }

CalendarDate DesktopBridge::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace host
