// The desktop's answers to the game's host questions: device class from --low-device, a package
// name setting, internet unless --offline, local analytics, links in the system browser, a
// stand-in rewarded video (headless: the script answers), the system's date, and closing the
// program.
#pragma once

#include <string>

#include "app/HostBridge.h"

namespace host {

struct DesktopBridgeConfig {
    bool lowDevice = false;
    bool offline = false;
    bool headless = false;   // links are logged, not opened; videos wait for the script
    std::string packageName;
    std::string analyticsFile;  // appended to; empty: analytics dropped
    bool noVideo = false;       // no rewarded video ready, even online
};

class DesktopBridge : public HostBridge {
public:
    static constexpr const char* kDefaultPackageName = "com.zuvoworks.tarvoklinik";
    static constexpr float kStandInVideoSeconds = 2.0f;
    static constexpr const char* kStandInName = "StandInVideo";  // the card's overlay

    explicit DesktopBridge(DesktopBridgeConfig config);

    // Only these schemes leave the program.
    static bool isOpenableAddress(const std::string& address);

    int deviceCapabilityCode() override;
    std::string packageName() override;
    bool hasInternetAccess() override;
    bool isTablet() override;
    void showRate() override;
    void showMail() override;
    void openOtherApp(const std::string& id) override;
    bool openUrl(const std::string& address) override;
    void logScreen(const std::string& name) override;
    void logEvent(const std::string& a, const std::string& b) override;
    bool isRewardedVideoLoaded(int provider) override;
    // Shows the stand-in card (see the .cpp); in a window it reports success when it ends.
    void showRewardedVideo(int provider) override;
    // Takes the stand-in card away early (the script answered).
    void dismissStandInVideo();
    void exitApp() override;
    CalendarDate today() override;

    const std::string& lastOpened() const { return lastOpened_; }

private:
    void appendAnalytics(const std::string& line);

    DesktopBridgeConfig config_;
    std::string lastOpened_;
};

}  // namespace host
