// Desktop host bridge.
#include "desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "app/ZuvoVideoAds.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/stage.h"

extern char** environ;

namespace host {
namespace {

constexpr const char* kTag = "host";
constexpr const char* kMakerMail = "mailto:hello@zuvoworks.com";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Collects browser launchers that have ended, so none stays a zombie.
void reapLaunchers() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeConfig config) : config_(std::move(config)) {
    if (config_.packageName.empty()) {
        const char* env = std::getenv("TARVO_PACKAGE_NAME");
        config_.packageName = env && *env ? env : kDefaultPackageName;
    }
    if (config_.fallbackKey.empty()) {
        const char* env = std::getenv("TARVO_FALLBACK_KEY");
        if (env) config_.fallbackKey = env;
    }
}

bool DesktopBridge::isOpenableAddress(const std::string& address) {
    if (address.find_first_of(" \t\r\n") != std::string::npos) return false;
    return startsWith(address, "http://") || startsWith(address, "https://") || startsWith(address, "mailto:");
}

int DesktopBridge::deviceCapabilityCode() { return config_.lowDevice ? 1 : 0; }

std::string DesktopBridge::packageName() { return config_.packageName; }

std::string DesktopBridge::fallbackKeySetting() { return config_.fallbackKey; }

bool DesktopBridge::hasInternetAccess() { return !config_.offline; }

bool DesktopBridge::isTablet() { return true; }  // a desktop screen has a tablet's room

void DesktopBridge::showRate() { openUrl(kStorePage + config_.packageName); }

void DesktopBridge::showMail() { openUrl(kMakerMail); }

void DesktopBridge::openOtherApp(const std::string& id) { openUrl(kStorePage + id); }

bool DesktopBridge::openUrl(const std::string& address) {
    if (!isOpenableAddress(address)) {
        lantern::logLine(kTag, "refused to open '" + address + "': only http, https and mailto");
        return false;
    }
    lastOpened_ = address;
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
    lantern::files::appendLine(config_.analyticsFile, line);
}

bool DesktopBridge::isRewardedVideoLoaded(int provider) {
    return !config_.offline && !config_.noVideo && provider == kProviderAdMob;
}

void DesktopBridge::showRewardedVideo(int /*provider*/) {
    if (config_.headless) return;  // the script's "video" command answers
    lantern::Stage* stage = lantern::Stage::current();
    if (!stage) return;
    stage->scheduleOnce([](float) { ZuvoVideoAds::onVideoSuccess(); }, kStandInVideoSeconds, "stand-in-video");
}

void DesktopBridge::startFailed(const std::string& message) {
    lantern::logLine(kTag, "the game cannot go on: " + message);
    if (config_.onStartFailed) config_.onStartFailed(message);
    else exitApp();
}

void DesktopBridge::exitApp() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->requestExit();
}

}  // namespace host
