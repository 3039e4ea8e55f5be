// The desktop's answers to the game's host questions: device class from --low-device, a package
// name setting, internet unless --offline, local analytics, links in the system browser (after
// the grown-up check; none with --no-links; a road that cannot be taken says so in a note),
// leaving the game (a kiosk asks the grown-up check
// first), a stand-in rewarded video (headless: the script answers), the system's date, the
// program's version, web views, and closing the program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "grownup_check.h"

namespace host {

struct DesktopBridgeConfig {
    bool lowDevice = false;
    bool offline = false;
    bool headless = false;         // links are logged, not opened; videos wait for the script
    std::string packageName;       // empty: TARVO_PACKAGE_NAME, else kDefaultPackageName
    std::string analyticsFile;     // appended to; empty: analytics dropped
    bool noVideo = false;          // no rewarded video ready, even online
    std::string fallbackKey = {};  // empty: TARVO_FALLBACK_KEY (the store's fallback-key setting)
    std::function<void(const std::string&)> onStartFailed = {};  // ends the run with the message
    bool askGrownUp = false;                                     // every outside road waits for the grown-up check
    bool noLinks = false;                                        // kiosk use: every outside road is refused
    bool kiosk = false;                                          // leaving the game waits for the grown-up check too
    unsigned checkSeed = 0;                                      // the grown-up check's questions
    std::string version{};                                       // the program's version text
    // The program that opens links: empty takes TARVO_OPENER, else xdg-open. Headless runs only
    // log links unless one is named.
    std::string opener{};
};

class DesktopBridge : public HostBridge {
public:
    static constexpr const char* kDefaultPackageName = "com.zuvoworks.tarvoklinik";
    static constexpr float kStandInVideoSeconds = 2.0f;
    static constexpr const char* kStandInName = "StandInVideo";  // the card's overlay

    explicit DesktopBridge(DesktopBridgeConfig config);

    // Only http, https and mailto leave the program, without control characters; a mail link
    // keeps only its subject and body headers. The address to open, or nullopt when refused.
    static std::optional<std::string> openableAddress(const std::string& address);
    static bool isOpenableAddress(const std::string& address);

    int deviceCapabilityCode() override;
    std::string packageName() override;
    std::string fallbackKeySetting() override;
    bool hasInternetAccess() override;
    bool isTablet() override;
    void showRate() override;  // the links file's review page
    bool hasRatePage() override;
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
    // In a kiosk the goodbye waits for the grown-up check; elsewhere it follows at once.
    void confirmLeaving(std::function<void()> leave) override;
    CalendarDate today() override;
    void startFailed(const std::string& message) override;
    std::string versionString() override { return config_.version; }
    std::unique_ptr<WebView> createWebView() override;
    // Where web views come from (headless: the scripted one; a window: WebKitGTK); none by default.
    void setWebViewFactory(std::function<std::unique_ptr<WebView>()> factory) { webViews_ = std::move(factory); }

    const std::string& lastOpened() const { return lastOpened_; }
    // Every address that left the program, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    GrownUpCheck& grownUpCheck() { return check_; }

protected:
    // Notes an address that left the program (another host's way of opening it).
    void recordOpened(const std::string& address) {
        lastOpened_ = address;
        opened_.push_back(address);
    }

private:
    void appendAnalytics(const std::string& line);
    bool launch(const std::string& address);

    DesktopBridgeConfig config_;
    bool launchHeadless_ = false;  // headless with an opener named
    std::string lastOpened_;
    std::vector<std::string> opened_;
    GrownUpCheck check_;
    std::function<std::unique_ptr<WebView>()> webViews_;
};

}  // namespace host
