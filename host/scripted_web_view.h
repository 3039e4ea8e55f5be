// The web view of headless runs: no network; the script says when a page has loaded or failed and
// which link the page follows, so every event of the web pages can be played without a server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/WebView.h"

namespace host {

class ScriptedWebViews;

class ScriptedWebView : public WebView {
public:
    explicit ScriptedWebView(ScriptedWebViews& owner);
    ~ScriptedWebView() override;

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const std::string& address) override;
    bool canGoBack() const override { return current_ > 0; }
    void goBack() override;
    void setVisible(bool visible) override { visible_ = visible; }
    void setRect(lantern::Rect rect) override { rect_ = rect; }

    // The script's side. The page being loaded finishes; false (and why) when none is loading.
    bool finish(bool loaded, std::string& why);
    // A link of the page is followed: the game may refuse it; true when the navigation starts.
    bool follow(const std::string& address);

    // The page shown or being loaded.
    std::string address() const;
    bool isLoading() const { return !pending_.empty(); }
    bool isVisible() const { return visible_; }
    lantern::Rect rect() const { return rect_; }

private:
    ScriptedWebViews& owner_;
    Events events_;
    std::vector<std::string> history_;  // pages loaded, up to current_
    int current_ = -1;
    std::string pending_;
    bool pendingIsBack_ = false;
    bool visible_ = false;
    lantern::Rect rect_;
};

// Makes the views and knows which are alive.
class ScriptedWebViews {
public:
    std::unique_ptr<WebView> create();
    // The view made last that still exists, or null.
    ScriptedWebView* newest() const { return live_.empty() ? nullptr : live_.back(); }

private:
    friend class ScriptedWebView;
    std::vector<ScriptedWebView*> live_;
};

}  // namespace host
