// Host questions through the tk_host table; a missing function is the "no answer" of each.
#include "c_host_bridge.h"

#include <cstring>
#include <utility>

#include "lantern/log.h"
#include "lantern/stage.h"
#include "local_date.h"

namespace host::embed {

// Forwards the game's questions and requests to a C function table, passing the table's user
// pointer back with every call. Each function pointer is tested first, so a host may fill in only
// part of the table. Strings go out as pointers into the caller's std::string and come back
// copied. writeText adds no terminating zero: "hello" with capacity 3 writes "hel" and returns 5,
// which tells the caller the size it needs.
size_t writeText(const std::string& text, char* out, size_t capacity) {
    if (out && capacity > 0) std::memcpy(out, text.data(), text.size() < capacity ? text.size() : capacity);
    return text.size();
}

CHostBridge::CHostBridge(const tk_host& table, std::function<void(const std::string&)> onStartFailed)
    : host_(table), onStartFailed_(std::move(onStartFailed)) {}

int CHostBridge::deviceCapabilityCode() {
    return host_.device_capability_code ? host_.device_capability_code(host_.user) : 0;
}

std::string CHostBridge::packageName() {
    const char* name = host_.package_name ? host_.package_name(host_.user) : nullptr;
    // A null pointer from the host becomes an empty string, because building a std::string from
    // null is undefined.
    return name ? name : "";
}

bool CHostBridge::hasInternetAccess() {
    return host_.has_internet_access && host_.has_internet_access(host_.user) != 0;
}

bool CHostBridge::isTablet() { return host_.is_tablet && host_.is_tablet(host_.user) != 0; }

void CHostBridge::showRate() {
    if (host_.show_rate) host_.show_rate(host_.user);
}

void CHostBridge::showMail() {
    if (host_.show_mail) host_.show_mail(host_.user);
}

void CHostBridge::openOtherApp(const std::string& id) {
    if (host_.open_other_app) host_.open_other_app(host_.user, id.c_str());
}

bool CHostBridge::openUrl(const std::string& address) {
    // True only when the function exists and returns nonzero, so a table without it reports that
    // the address was not opened.
    return host_.open_url && host_.open_url(host_.user, address.c_str()) != 0;
}

void CHostBridge::logScreen(const std::string& name) {
    if (host_.log_screen) host_.log_screen(host_.user, name.c_str());
}

void CHostBridge::logEvent(const std::string& a, const std::string& b) {
    if (host_.log_event) host_.log_event(host_.user, a.c_str(), b.c_str());
}

bool CHostBridge::isRewardedVideoLoaded(int provider) {
    return host_.is_rewarded_video_loaded && host_.is_rewarded_video_loaded(host_.user, provider) != 0;
}

void CHostBridge::showRewardedVideo(int provider) {
    if (host_.show_rewarded_video) host_.show_rewarded_video(host_.user, provider);
    else lantern::logLine("host", "rewarded video asked for, but the host cannot show one");
}

void CHostBridge::exitApp() {
    // Does not ask the host: the request goes to the current stage, and without a stage nothing
    // happens.
    if (lantern::Stage* stage = lantern::Stage::current()) stage->requestExit();
}

CalendarDate CHostBridge::today() { return localDate(); }

void CHostBridge::startFailed(const std::string& message) {
    if (onStartFailed_) onStartFailed_(message);
}

}  // namespace host::embed
