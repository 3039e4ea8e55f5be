// The browser's application factory: the game with the web bridge, links and pages in new tabs.
#include "web_app.h"

#include "app/AppDelegate.h"
#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "promo/ZuvoCrossAds.h"
#include "runtime.h"
#include "saved_values.h"
#include "storage_sync.h"
#include "web_bridge.h"

namespace host::web {

std::unique_ptr<lantern::Application> createWebApplication(Runtime& runtime) {
    const Options& o = runtime.options();
    DesktopBridgeConfig config;
    config.lowDevice = o.lowDevice;
    config.offline = o.offline;
    config.headless = o.headless;  // a scripted run: the script answers the video
    // No analytics file: the browser's storage keeps the progress only.
    config.onStartFailed = [&runtime](const std::string& message) { runtime.fail(message); };
    config.askGrownUp = true;
    config.checkSeed = o.seed ? *o.seed : 0u;
    config.version = TK_VERSION;
    auto bridge = std::make_unique<WebBridge>(config);
    WebBridge* web = bridge.get();
    HostBridge::install(std::move(bridge));
    MakerSettings::current().storeBase = o.storeUrl;
    MakerSettings::current().moreBase = o.moreUrl;
    ZuvoCrossAds::setServer(o.promoServer);  // none: no promotion and no request

    GameHooks& hooks = runtime.hooks();
    readSavedValuesFromDisk(hooks);
    hooks.videoResult = [web](bool success) {
        web->dismissStandInVideo();
        if (success) ZuvoVideoAds::onVideoSuccess();
        else ZuvoVideoAds::onVideoCanceled();
    };
    hooks.grownUpCheck = [web] { return &web->grownUpCheck(); };
    hooks.openedAddresses = [web] { return web->opened(); };
    auto game = std::make_unique<AppDelegate>();
    reportSavesAfterSync();  // after the game's own listener, which it replaces
    return game;
}

}  // namespace host::web
