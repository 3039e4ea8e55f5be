// Desktop host bridge.
#include "desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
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

std::optional<std::string> DesktopBridge::openableAddress(const std::string& address) {
    for (size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // Spaces, every C0 control (NUL, tabs, vertical tab, form feed, escape), DEL, and the
        // C1 controls as UTF-8 (U+0080..U+009F, e.g. the one-byte CSI of terminals).
        const bool c1 = c == 0xC2 && i + 1 < address.size() && static_cast<unsigned char>(address[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(address[i + 1]) >= 0x80;
        if (c <= 0x20 || c == 0x7F || c1) return std::nullopt;
    }
    if (startsWith(address, "http://") || startsWith(address, "https://")) return address;
    if (!startsWith(address, "mailto:")) return std::nullopt;
    // A mail link keeps its addressees, subject and body; other headers (attach, cc, bcc, from,
    // ...) could make a mail program attach files or send copies, so they are dropped.
    const size_t query = address.find('?');
    if (query == std::string::npos) return address;
    std::string kept;
    size_t start = query + 1;
    while (start <= address.size()) {
        size_t end = address.find('&', start);
        if (end == std::string::npos) end = address.size();
        const std::string field = address.substr(start, end - start);
        std::string name = field.substr(0, field.find('='));
        for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "subject" || name == "body") kept += (kept.empty() ? "" : "&") + field;
        start = end + 1;
    }
    return address.substr(0, query) + (kept.empty() ? "" : "?" + kept);
}

bool DesktopBridge::isOpenableAddress(const std::string& address) { return openableAddress(address).has_value(); }

int DesktopBridge::deviceCapabilityCode() { return config_.lowDevice ? 1 : 0; }

std::string DesktopBridge::packageName() { return config_.packageName; }

std::string DesktopBridge::fallbackKeySetting() { return config_.fallbackKey; }

bool DesktopBridge::hasInternetAccess() { return !config_.offline; }

bool DesktopBridge::isTablet() { return true; }  // a desktop screen has a tablet's room

void DesktopBridge::showRate() { openUrl(kStorePage + config_.packageName); }

void DesktopBridge::showMail() { openUrl(kMakerMail); }

void DesktopBridge::openOtherApp(const std::string& id) { openUrl(kStorePage + id); }

bool DesktopBridge::openUrl(const std::string& requested) {
    auto openable = openableAddress(requested);
    if (!openable) {
        lantern::logLine(kTag, "refused to open an address that is not plain http, https or mailto");
        return false;
    }
    const std::string& address = *openable;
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
