// Desktop host bridge.
#include "desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/files.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/scene.h"
#include "lantern/stage.h"
#include "link_note.h"
#include "local_date.h"
#include "webkit/web_engine_env.h"

// Turns the game's outside requests into desktop actions, most of them steered by the
// configuration that the constructor completes from environment variables and defaults. Links for
// web pages, mail, the rating page and other apps all run through openUrl, which filters the
// address, may ask the grown-up check, and then hands it to launch to record and start a program.
// Rewarded videos become a timed card on the running scene, and leaving the game may wait for the
// same grown-up check. Everything that needs a scene or stage looks it up at the moment of use and
// copes with there being none.
extern char** environ;

namespace host {
namespace {

constexpr const char* kTag = "host";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

// Searching backwards from position 0 can match only at the start, so a long address is not
// scanned for the prefix. The comparison is case-sensitive.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr const char* kCardFont = "fonts/Dimbo.ttf";
constexpr int kCardZ = 10000;  // above every dialog of the game
constexpr lantern::Size kCardSize{620, 340};

// Places one centred line on the card; y counts in the card's own coordinates. The card takes
// ownership of the label, and the returned pointer is a borrowed one for callers that change the
// text later.
lantern::Label* addLine(lantern::Node* card, const std::string& text, float size, lantern::Color4B colour, float y) {
    auto label = lantern::Label::create(text, kCardFont, size);
    label->setTextColor(colour);
    label->setPosition(kCardSize.width / 2, y);
    return card->add(std::move(label));
}

// Collects browser launchers that have ended, so none stays a zombie.
void reapLaunchers() {
    // WNOHANG makes the call return 0 while children are still running and -1 when there are none,
    // so the loop ends without ever blocking the game.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
}

}  // namespace

// The seed is read from config_, not from the parameter, which has already been moved from. This
// depends on config_ being declared before check_ in the class, because members are initialised in
// declaration order.
DesktopBridge::DesktopBridge(DesktopBridgeConfig config) : config_(std::move(config)), check_(config_.checkSeed) {
    if (config_.packageName.empty()) {
        const char* env = std::getenv("TARVO_PACKAGE_NAME");
        // A variable that is set but empty counts as unset, so the package name falls through to
        // the default.
        config_.packageName = env && *env ? env : kDefaultPackageName;
    }
    if (config_.fallbackKey.empty()) {
        const char* env = std::getenv("TARVO_FALLBACK_KEY");
        if (env) config_.fallbackKey = env;
    }
    if (config_.opener.empty()) {
        const char* env = std::getenv("TARVO_OPENER");
        if (env && *env) config_.opener = env;
    }
    // Must be worked out before the default opener is filled in below. Afterwards the opener is
    // never empty, and a headless run could no longer tell a named opener from the default one and
    // would start real programs.
    launchHeadless_ = !config_.opener.empty();
    if (config_.opener.empty()) config_.opener = "xdg-open";
}

std::optional<std::string> DesktopBridge::openableAddress(const std::string& address) {
    for (size_t i = 0; i < address.size(); ++i) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative there
        // and would fall under the 0x20 test, refusing every address with UTF-8 text in it.
        const auto c = static_cast<unsigned char>(address[i]);
        // Spaces, every C0 control (NUL, tabs, vertical tab, form feed, escape), DEL, and the
        // C1 controls as UTF-8 (U+0080..U+009F, e.g. the one-byte CSI of terminals).
        const bool c1 = c == 0xC2 && i + 1 < address.size() && static_cast<unsigned char>(address[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(address[i + 1]) >= 0x80;
        // One such character refuses the whole address; nothing is stripped or repaired. The
        // two-byte test spares other characters that start with 0xC2, such as U+00A0, whose second
        // byte lies above 0x9F.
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
    // The bound is inclusive so that an empty query, or one ending in "&", gives one last empty
    // field, which matches no name and is dropped. Setting start to end + 1 then passes the size
    // and ends the loop.
    while (start <= address.size()) {
        size_t end = address.find('&', start);
        if (end == std::string::npos) end = address.size();
        const std::string field = address.substr(start, end - start);
        // Without "=" the whole field is taken as the name. Percent escapes are not decoded, so an
        // escaped spelling of a header name matches neither permitted name and is dropped.
        std::string name = field.substr(0, field.find('='));
        for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // The name is compared in lower case but the field is kept as written:
        // "cc=x&Subject=Hi&body=Yo" becomes "Subject=Hi&body=Yo".
        if (name == "subject" || name == "body") kept += (kept.empty() ? "" : "&") + field;
        start = end + 1;
    }
    // When no field survives, the "?" goes too, leaving just the addressees.
    return address.substr(0, query) + (kept.empty() ? "" : "?" + kept);
}

bool DesktopBridge::isOpenableAddress(const std::string& address) { return openableAddress(address).has_value(); }

int DesktopBridge::deviceCapabilityCode() { return config_.lowDevice ? 1 : 0; }

std::string DesktopBridge::packageName() { return config_.packageName; }

std::string DesktopBridge::fallbackKeySetting() { return config_.fallbackKey; }

bool DesktopBridge::hasInternetAccess() { return !config_.offline; }

bool DesktopBridge::isTablet() { return true; }  // a desktop screen has a tablet's room

void DesktopBridge::showRate() {
    // Without a review page this does nothing, so openUrl does not log a refusal for an empty
    // address.
    if (hasRatePage()) openUrl(MakerSettings::current().review);
}

bool DesktopBridge::hasRatePage() { return !MakerSettings::current().review.empty(); }

void DesktopBridge::showMail() {
    if (!MakerSettings::current().mail.empty()) openUrl("mailto:" + MakerSettings::current().mail);
}

// The id is appended unescaped; openUrl still refuses the result if the id brings in a space or
// control character.
void DesktopBridge::openOtherApp(const std::string& id) { openUrl(kStorePage + id); }

bool DesktopBridge::openUrl(const std::string& requested) {
    // Filtering comes first, so the log line, the question and the launched program all see the
    // reduced address and never the one requested.
    auto openable = openableAddress(requested);
    if (!openable) {
        lantern::logLine(kTag, "refused to open an address that is not plain http, https or mailto");
        return false;
    }
    const std::string address = *openable;
    // Links off: nothing to guard, so no question; the note says why nothing happens.
    if (config_.noLinks) {
        lantern::logLine(kTag, "links are off (--no-links): not opening " + address);
        showLinkNote();
        return false;
    }
    // The address is captured by value because the check may call this after openUrl has returned
    // and its locals are gone.
    auto go = [this, address] {
        if (launch(address)) return true;
        showLinkNote();
        return false;
    };
    // With the check on, the result is whatever ask reports, and the wrapper drops the result of
    // launch. A program that fails to start later is therefore shown by the note, not by the
    // return value.
    if (config_.askGrownUp) return check_.ask(address, [go] { go(); });
    return go();
}

bool DesktopBridge::launch(const std::string& address) {
    if (config_.headless && !launchHeadless_) {
        // A headless open counts as an opened address, so a script can check links without any
        // program starting.
        lastOpened_ = address;
        opened_.push_back(address);
        lantern::logLine(kTag, "open " + address + " (headless: not opened)");
        return true;
    }
    reapLaunchers();
    // Local copies, because argv needs pointers to writable characters while both sources are
    // const here. The address travels as a single argument with no shell in between, so characters
    // such as "&" keep their plain meaning.
    std::string opener = config_.opener;
    std::string arg = address;
    char* argv[] = {opener.data(), arg.data(), nullptr};
    // The user's own environment, without what the web plug-in set for its engine.
    std::vector<std::string> env = environmentWithoutWebEngine(environ);
    std::vector<char*> envp;
    // The pointers aim into the strings of env, so env must stay alive and unchanged until the
    // spawn call below has returned.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // The spawn call returns an error number rather than setting -1, so anything but zero is a
    // failure. Zero means only that the process was created; how the opener itself fares is not
    // looked at here.
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        lantern::logLine(kTag, "could not start " + opener + " for " + address);
        return false;
    }
    // Recorded only after a successful start, so a failed launch leaves no trace in the list of
    // opened addresses.
    lastOpened_ = address;
    opened_.push_back(address);
    lantern::logLine(lantern::LogLevel::Info, kTag, "open " + address + " with " + opener);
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

// A card over the running scene that says what it stands for and counts the seconds down. In a
// window its end reports success; headless the script's "video" command answers.
void DesktopBridge::showRewardedVideo(int /*provider*/) {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    // With no scene to show the card on, the request ends here and no success is reported.
    if (!scene) return;
    // Removes a card still running from an earlier request, so that its countdown does not finish
    // beside the new one and report a second success.
    dismissStandInVideo();
    const lantern::Size screen = stage->visibleSize();
    auto overlay = lantern::LayerColor::create({0, 0, 0, 200}, screen);
    overlay->setName(kStandInName);
    auto card = lantern::LayerColor::create({32, 36, 56, 255}, kCardSize);
    card->setPosition((screen.width - kCardSize.width) / 2, (screen.height - kCardSize.height) / 2);
    addLine(card.get(), "STAND-IN VIDEO", 50, {255, 214, 80, 255}, 285);
    addLine(card.get(), "On a phone a rewarded video plays here.", 26, {255, 255, 255, 255}, 225);
    addLine(card.get(), "Video pengganti: di ponsel, video hadiah diputar di sini.", 22, {200, 210, 235, 255}, 190);
    // Starts empty because the first step of the sequence fills it in. The pointer held by those
    // steps stays valid, since the label belongs to the overlay that runs them.
    lantern::Label* count = addLine(card.get(), "", 84, {255, 255, 255, 255}, 95);
    overlay->add(std::move(card));

    // One step a second: the count shows the whole seconds still to go.
    std::vector<lantern::ActionPtr> steps;
    // Rounding up gives a whole number of counts, and each delay below is the total divided by it,
    // so the sum stays exact. For 2.0 seconds the card shows 2 and then 1, one second each; 2.5
    // would give three counts of about 0.83 seconds.
    const int whole = int(std::ceil(kStandInVideoSeconds));
    for (int left = whole; left > 0; --left) {
        steps.push_back(lantern::callFunc([count, left] { count->setString(std::to_string(left)); }));
        steps.push_back(lantern::delay(kStandInVideoSeconds / float(whole)));
    }
    // Copied into a local so that the step below holds a plain value and does not reach back into
    // the bridge when it runs.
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
    // Finds the card by the name given to it at creation. Calling this with no card up, or no
    // scene, does nothing.
    if (lantern::Node* card = scene ? scene->childByName(kStandInName) : nullptr) card->removeFromParent();
}

void DesktopBridge::startFailed(const std::string& message) {
    lantern::logLine(kTag, "the game cannot go on: " + message);
    // An installed handler takes over completely; the program is asked to close only when there is
    // none.
    if (config_.onStartFailed) config_.onStartFailed(message);
    else exitApp();
}

void DesktopBridge::exitApp() {
    // This only asks the stage to exit and then returns, so callers must expect their code to go
    // on running.
    if (lantern::Stage* stage = lantern::Stage::current()) stage->requestExit();
}

void DesktopBridge::confirmLeaving(std::function<void()> leave) {
    if (!config_.kiosk) {
        leave();
        return;
    }
    // When the question cannot be put, leave is dropped without being called and the game keeps
    // running.
    if (!check_.ask("the goodbye", std::move(leave))) lantern::logLine(kTag, "kiosk: no scene to ask on, staying");
}

std::unique_ptr<WebView> DesktopBridge::createWebView() { return webViews_ ? webViews_() : nullptr; }

CalendarDate DesktopBridge::today() { return localDate(); }

}  // namespace host
