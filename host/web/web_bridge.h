// The browser's answers to the game's host questions: the desktop bridge's (grown-up check,
// stand-in video, analytics file, the date, the version), with links opened in a new browser tab
// after the grown-up check, the device class the page chose by screen and memory, internet as
// the browser reports it, and web pages opened in a new tab too (a page of another site cannot
// be framed inside ours).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop_bridge.h"

namespace host::web {

class WebBridge : public DesktopBridge {
public:
    explicit WebBridge(DesktopBridgeConfig config) : DesktopBridge(config), headless_(config.headless) {}

    bool hasInternetAccess() override;
    bool openUrl(const std::string& address) override;
    // As openUrl; opened runs once the tab has been asked for (after the grown-up check).
    bool openInTab(const std::string& address, std::function<void()> opened);
    std::unique_ptr<WebView> createWebView() override;

private:
    bool headless_;  // a scripted test run: addresses are recorded, nothing opens
};

}  // namespace host::web
