// Chooses the application the host runs: the game, or with --demo the engine demo screens.
#include "app_factory.h"

#include <memory>

#include "app/AppDelegate.h"
#include "app/ZuvoVideoAds.h"
#include "desktop_bridge.h"
#include "lantern/application.h"
#include "lantern/files.h"
#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"
#include "runtime.h"

namespace host {
namespace {

// Runs read against a read-only look at the game's store file, then gives the game its store back.
template <class Read>
auto fromDisk(Read read) {
    lantern::Store& game = GameStore::get();
    lantern::Store disk(game.filePath(), lantern::Store::Access::ReadOnly);
    GameStore::use(&disk);
    auto value = read();
    GameStore::use(&game);
    return value;
}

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
    auto bridge = std::make_unique<DesktopBridge>(config);
    DesktopBridge* desktop = bridge.get();
    HostBridge::install(std::move(bridge));

    // The driver reads the protected values as the game does, but from the file on disk: a
    // value held only in memory because its save failed is not there.
    GameHooks& hooks = runtime.hooks();
    hooks.readInt = [](const std::string& key) { return fromDisk([&] { return ZuvoUserData::LoadIntData(key, 0); }); };
    hooks.readBool = [](const std::string& key) {
        return fromDisk([&] { return ZuvoUserData::LoadBoolData(key, false); });
    };
    hooks.videoResult = [desktop](bool success) {
        desktop->dismissStandInVideo();
        if (success) ZuvoVideoAds::onVideoSuccess();
        else ZuvoVideoAds::onVideoCanceled();
    };
    return std::make_unique<AppDelegate>();
}

}  // namespace host
