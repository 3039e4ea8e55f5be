// Links and web pages of the browser build: a new tab of the browser, after the grown-up check.
#include "web_bridge.h"

#include <emscripten.h>

#include <utility>

#include "lantern/log.h"

// clang-format off
// 1 when the tab opened; 0 when the browser blocked it (a pop-up allowed only in the tap itself,
// where the grown-up check's last key came a frame earlier). The new tab gets no hold on ours.
EM_JS(int, tk_open_tab, (const char* address), {
    const tab = window.open(UTF8ToString(address), "_blank");
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) {}
    return 1;
});

EM_JS(int, tk_browser_online, (), {
    return navigator.onLine === false ? 0 : 1;
});
// clang-format on

namespace host::web {
namespace {

// A web page of the game as a tab of the browser: asked to load, it opens the address through the
// bridge (grown-up check first) and reports the page as shown; it draws nothing in the game.
class TabWebView : public WebView {
public:
    explicit TabWebView(WebBridge& bridge) : bridge_(bridge) {}

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const std::string& address) override {
        if (events_.starting && !events_.starting(address)) return;
        const bool asked = bridge_.openInTab(address, [loaded = events_.loaded] {
            if (loaded) loaded();
        });
        if (!asked && events_.failed) events_.failed();
    }
    bool canGoBack() const override { return false; }
    void goBack() override {}
    void setVisible(bool) override {}
    void setRect(lantern::Rect) override {}

private:
    WebBridge& bridge_;
    Events events_;
};

}  // namespace

bool WebBridge::hasInternetAccess() { return DesktopBridge::hasInternetAccess() && tk_browser_online() != 0; }

bool WebBridge::openUrl(const std::string& address) { return openInTab(address, {}); }

bool WebBridge::openInTab(const std::string& requested, std::function<void()> opened) {
    auto openable = openableAddress(requested);
    if (!openable) {
        lantern::logLine("host", "refused to open an address that is not plain http, https or mailto");
        return false;
    }
    const std::string address = *openable;
    const bool headless = headless_;
    return grownUpCheck().ask(address, [this, address, headless, opened = std::move(opened)] {
        recordOpened(address);
        if (headless) lantern::logLine("host", "open " + address + " (test run: not opened)");
        else if (!tk_open_tab(address.c_str())) lantern::logLine("host", "the browser blocked the tab for " + address);
        if (opened) opened();
    });
}

std::unique_ptr<WebView> WebBridge::createWebView() { return std::make_unique<TabWebView>(*this); }

}  // namespace host::web
