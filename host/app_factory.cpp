// Chooses the application the host runs: the game, or with --demo the engine demo screens.
#include "app_factory.h"

#include <memory>

#include "app/AppDelegate.h"
#include "app/ZuvoVideoAds.h"
#include "desktop_bridge.h"
#include "lantern/application.h"
#include "lantern/files.h"
#include "persist/ZuvoUserData.h"
#include "runtime.h"

namespace host {

std::unique_ptr<lantern::Application> createApplication(Runtime& runtime) {
    const Options& o = runtime.options();
    if (o.demo) return createDemoApplication(runtime);

    DesktopBridgeConfig config;
    config.lowDevice = o.lowDevice;
    config.offline = o.offline;
    config.noVideo = o.noVideo;
    config.headless = o.headless;
    config.analyticsFile = lantern::files::writablePath() + "analytics.log";
    auto bridge = std::make_unique<DesktopBridge>(config);
    DesktopBridge* desktop = bridge.get();
    HostBridge::install(std::move(bridge));

    // The driver reads the protected values, as the game does.
    GameHooks& hooks = runtime.hooks();
    hooks.readInt = [](const std::string& key) { return ZuvoUserData::LoadIntData(key, 0); };
    hooks.readBool = [](const std::string& key) { return ZuvoUserData::LoadBoolData(key, false); };
    hooks.videoResult = [desktop](bool success) {
        desktop->dismissStandInVideo();
        if (success) ZuvoVideoAds::onVideoSuccess();
        else ZuvoVideoAds::onVideoCanceled();
    };
    return std::make_unique<AppDelegate>();
}

}  // namespace host
