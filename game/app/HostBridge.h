// The services the host offers the game (device facts, links, analytics, rewarded video, web
// views) as one interface; each platform supplies its answers. Without a host every question gets
// 0, false or "".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/WebView.h"

// A day of the calendar; day 0 when the host cannot tell.
struct CalendarDate {
    int day = 0;    // 1 to 31
    int month = 0;  // 1 to 12
    int year = 0;
};

class HostBridge {
public:
    // Rewarded-video providers, asked in this order.
    static constexpr int kProviderAdMob = 0;
    static constexpr int kProviderUnity = 1;

    virtual ~HostBridge() = default;

    virtual int deviceCapabilityCode() { return 0; }
    virtual std::string packageName() { return {}; }
    // The protected store's fallback-key setting, read once at start-up (empty: the built-in key).
    virtual std::string fallbackKeySetting() { return {}; }
    virtual bool hasInternetAccess() { return false; }
    virtual bool isTablet() { return false; }
    virtual void showRate() {}
    // Whether showRate has a page to open (false: the review button is not shown).
    virtual bool hasRatePage() { return true; }
    virtual void showMail() {}
    virtual void openOtherApp(const std::string& /*id*/) {}
    // Opens an address outside the game; false when it cannot.
    virtual bool openUrl(const std::string& /*address*/) { return false; }
    virtual void logScreen(const std::string& /*name*/) {}
    virtual void logEvent(const std::string& /*a*/, const std::string& /*b*/) {}
    virtual bool isRewardedVideoLoaded(int /*provider*/) { return false; }
    // The host answers later through ZuvoVideoAds::onVideoSuccess / onVideoCanceled, on the
    // main thread.
    virtual void showRewardedVideo(int /*provider*/) {}
    // Closes the application after the current frame.
    virtual void exitApp() {}
    // The player asked to leave the game (the exit dialog's exit): the host may ask a grown-up
    // first. leave runs when the game may go on to its goodbye, at once unless the host asks.
    virtual void confirmLeaving(std::function<void()> leave) { leave(); }
    // Today's local date.
    virtual CalendarDate today() { return {}; }
    // The game cannot go on (its first art would not load): the host tells the player why and
    // ends the run as a failure.
    virtual void startFailed(const std::string& /*message*/) {}
    // The host application's version text ("1.2.0"); empty when unknown.
    virtual std::string versionString() { return {}; }
    // A new web view, or null when the host has none (the pages then show as offline).
    virtual std::unique_ptr<WebView> createWebView() { return nullptr; }

    // The bridge in use (a silent one until the host installs its own).
    static HostBridge& current();
    static void install(std::unique_ptr<HostBridge> bridge);
};
