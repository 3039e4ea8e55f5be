// Launch: frame interval, screen geometry, device class, the protected store's key, the first
// scene. Background and foreground stop and restart the loop and the sounds.
#include "app/AppDelegate.h"

#include "app/HostBridge.h"
#include "app/ZuvoVideoAds.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/SaveNotice.h"
#include "core/ZuvoRes.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"
#include "promo/ZuvoCrossAds.h"
#include "promo/ZuvoCrossAdsDialog.h"
#include "scenes/front/SceneSplash.h"
#include "scenes/front/ZuvoGUI.h"

AppDelegate::AppDelegate() {
    lantern::logLine(lantern::LogLevel::Info, "main", "Tarvo Klinik: application created");
    // Shared state starts from its initial values at every launch.
    resetSharedState();
    ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
    ZuvoUserData::setSaveListener(&SaveNotice::saveResult);
}

AppDelegate::~AppDelegate() {
    resetSharedState();
    ZuvoAudio::setLanguageSource(nullptr);
    ZuvoUserData::setSaveListener(nullptr);
}

void AppDelegate::resetSharedState() {
    GlobalVar::reset();
    CustomVar::reset();
    ZuvoRes::mode = 1;
    ZuvoVideoAds::reset();
    ZuvoGUI::reset();
    SaveNotice::reset();
    ZuvoCrossAds::reset();  // cancels the feed's transfers and its retry
    ZuvoCrossAdsDialog::reset();
}

bool AppDelegate::didFinishLaunching() {
    lantern::Stage* stage = lantern::Stage::current();
    if (!stage) {
        lantern::logLine("main", "no stage to run on");
        return false;
    }
    stage->setFrameInterval(kFrameInterval);
    // The stage keeps the 1024 x 768 design height; the visible width follows the screen.
    GlobalVar::winSize = stage->visibleSize();
    GlobalVar::relativeSize = {(GlobalVar::winSize.width - GlobalVar::kDesignSize.width) / 2,
                               (GlobalVar::winSize.height - GlobalVar::kDesignSize.height) / 2};
    GlobalVar::isLowDevice = GlobalVar::jniGetDeviceCapabilityCode() == kLowDeviceCode;
    if (GlobalVar::isLowDevice) stage->setContentScaleFactor(kLowDeviceContentScale);
    ZuvoUserData::setFallbackKey(HostBridge::current().fallbackKeySetting());
    // The key archive's synced write waits until the splash is on screen.
    ZuvoUserData::init(true);
    stage->scheduleOnce([](float) { ZuvoUserData::writeArchive(); }, kArchiveAfter, "key-archive");
    if (!GameStore::get().setAsidePath().empty()) SaveNotice::tellSetAside();
    packageName_ = GlobalVar::jniGetPackageName();
    lantern::logLine(lantern::LogLevel::Info, "main",
                     "package " + (packageName_.empty() ? std::string("(none)") : packageName_));
    ZuvoCrossAds::initWithPackageName(packageName_);  // no request without a promotion server
    stage->runScene(SceneSplash::scene());
    return true;
}

void AppDelegate::didEnterBackground() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->stopLoop();
    ZuvoAudio::pauseAllEffects();
    // A second background call finds no music playing and keeps the flag as it is.
    if (ZuvoAudio::isBackgroundMusicPlaying()) {
        musicPaused_ = true;
        ZuvoAudio::pauseBackgroundMusic();
    }
}

void AppDelegate::willEnterForeground() {
    if (lantern::Stage* stage = lantern::Stage::current()) stage->startLoop();
    ZuvoAudio::resumeAllEffects();
    if (musicPaused_) {
        musicPaused_ = false;
        ZuvoAudio::resumeBackgroundMusic();
    }
}
