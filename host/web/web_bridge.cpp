// Links and web pages of the browser build: a new tab of the browser, after the grown-up check.
#include "web_bridge.h"

#include <emscripten.h>

#include <utility>

#include "lantern/log.h"

// clang-format off
EM_JS(int, tk_open_tab, (const char* address), {
    const opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
    // With noopener the browser gives no handle back; a blocked pop-up throws or returns null
    // in older browsers only, so a null is taken as opened.
    return opened === undefined ? 0 : 1;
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
        else if (!tk_open_tab(address.c_str())) lantern::logLine("host", "the browser did not open " + address);
        if (opened) opened();
    });
}

std::unique_ptr<WebView> WebBridge::createWebView() { return std::make_unique<TabWebView>(*this); }

}  // namespace host::web
