// The game's host questions answered through a foreign host's table of C functions (tk_host).
#pragma once

#include <functional>
#include <string>

#include "app/HostBridge.h"
#include "tarvo_klinik.h"

namespace host::embed {

class CHostBridge : public HostBridge {
public:
    // onStartFailed ends the start-up with the message.
    CHostBridge(const tk_host& table, std::function<void(const std::string&)> onStartFailed);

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
    void showRewardedVideo(int provider) override;
    void exitApp() override;
    CalendarDate today() override;
    void startFailed(const std::string& message) override;

private:
    tk_host host_;
    std::function<void(const std::string&)> onStartFailed_;
};

// Copies text out for a C caller: up to capacity bytes, the full length returned.
size_t writeText(const std::string& text, char* out, size_t capacity);

}  // namespace host::embed
