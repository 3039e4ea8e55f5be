// Chooses the application the host runs: the game, or with --demo the engine demo screens.
#include "app_factory.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "app/AppDelegate.h"
#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "desktop_bridge.h"
#include "lantern/application.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "links_file.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "promo/ZuvoCrossAds.h"
#include "runtime.h"
#include "saved_values.h"
#include "scenes/front/SceneBahasa.h"
#include "scripted_web_view.h"

namespace host {
namespace {

// A flag, else the environment variable, else nothing.
std::string flagOrEnvironment(const std::string& flag, const char* variable) {
    // The flag wins even when the variable is set as well.
    if (!flag.empty()) return flag;
    const char* env = std::getenv(variable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return env ? env : "";
}

// The web page screens append paths that begin with "/", so a slash left at the end would be
// doubled. An address of nothing but slashes ends up empty, which counts as not set.
std::string withoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// The game with the language of --lang stored before the splash decides: the record the
// parents' switch writes, and the first-start flag the language choice clears.
class DesktopGame : public AppDelegate {
public:
    explicit DesktopGame(std::optional<int> language) : language_(language) {}

    bool didFinishLaunching() override {
        if (!AppDelegate::didFinishLaunching()) return false;
        if (!language_) return true;
        const bool saved =
            ZuvoDB::setLanguage(*language_) && ZuvoUserData::SaveBoolData(SceneBahasa::kFirstStartFlag, false);
        lantern::logLine(lantern::LogLevel::Info, "host",
                         std::string("language from --lang: ") + (*language_ == 0 ? "id" : "en") +
                             (saved ? "" : " (could not be saved; this run only)"));
        return true;
    }

private:
    // Empty when no --lang was given; the stored language is then left alone.
    std::optional<int> language_;
};

}  // namespace

std::unique_ptr<lantern::Application> createApplication(Runtime& runtime) {
    const Options& o = runtime.options();
    if (o.demo) return createDemoApplication(runtime);

    DesktopBridgeConfig config;
    config.lowDevice = o.lowDevice;
    config.offline = o.offline;
    config.noVideo = o.noVideo;
    config.headless = o.headless;
    config.analyticsFile = lantern::files::writablePath() + "analytics.log";
    config.onStartFailed = [&runtime](const std::string& message) { runtime.fail(message); };
    config.askGrownUp = true;
    config.noLinks = o.noLinks;
    config.kiosk = o.kiosk;
    config.checkSeed = o.seed ? *o.seed : o.headless ? 0u : std::random_device{}();
    config.version = TK_VERSION;
    auto bridge = std::make_unique<DesktopBridge>(config);
    DesktopBridge* desktop = bridge.get();
    HostBridge::install(std::move(bridge));

    MakerSettings& maker = MakerSettings::current();
    maker = MakerSettings{};
    const std::string links = linksFilePath(o.linksFile);
    if (!links.empty()) readLinksFile(links, maker);
    else lantern::logLine("host", "no links file: the maker's links and pages stay hidden");
    // A flag or the environment names a page's server over the links file.
    if (auto store = flagOrEnvironment(o.storeUrl, "TARVO_STORE_URL"); !store.empty()) maker.storeBase = store;
    if (auto more = flagOrEnvironment(o.moreUrl, "TARVO_MORE_URL"); !more.empty()) maker.moreBase = more;
    maker.storeBase = withoutTrailingSlash(maker.storeBase);
    maker.moreBase = withoutTrailingSlash(maker.moreBase);
    ZuvoCrossAds::setServer(o.promoServer);  // none: no promotion and no request
    if (runtime.webViewFactory()) {
        desktop->setWebViewFactory(runtime.webViewFactory());
    } else {
        static ScriptedWebViews scripted;  // lives as long as the views the game keeps
        desktop->setWebViewFactory([] { return scripted.create(); });
        runtime.hooks().scriptedWebView = [] { return scripted.newest(); };
    }

    GameHooks& hooks = runtime.hooks();
    readSavedValuesFromDisk(hooks);
    hooks.videoResult = [desktop](bool success) {
        desktop->dismissStandInVideo();
        if (success) ZuvoVideoAds::onVideoSuccess();
        else ZuvoVideoAds::onVideoCanceled();
    };
    hooks.grownUpCheck = [desktop] { return &desktop->grownUpCheck(); };
    hooks.openedAddresses = [desktop] { return desktop->opened(); };
    return std::make_unique<DesktopGame>(o.language);
}

}  // namespace host
