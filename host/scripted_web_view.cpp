// The scripted web view's history and events.
#include "scripted_web_view.h"

#include <algorithm>
#include <utility>

#include "lantern/log.h"

namespace host {

// Plays a page's navigation without loading anything: load and an unrefused goBack only note a
// pending address, follow asks the game and then loads, and finish turns the pending address into
// a history step or a failure. Each view enters its owner's live list when built and leaves it
// when destroyed, so the owner must outlive its views.
ScriptedWebView::ScriptedWebView(ScriptedWebViews& owner) : owner_(owner) { owner_.live_.push_back(this); }

ScriptedWebView::~ScriptedWebView() { std::erase(owner_.live_, this); }

void ScriptedWebView::load(const std::string& address) {
    lantern::logLine(lantern::LogLevel::Info, "host", "web view: loading " + address);
    pending_ = address;
    pendingIsBack_ = false;
}

void ScriptedWebView::goBack() {
    if (!canGoBack()) return;
    const std::string& previous = history_[size_t(current_ - 1)];
    if (events_.starting && !events_.starting(previous)) return;
    pending_ = previous;
    pendingIsBack_ = true;
}

bool ScriptedWebView::finish(bool loaded, std::string& why) {
    if (pending_.empty()) {
        why = "no page is loading";
        return false;
    }
    // Emptied before any event, so a handler that calls load again keeps its new pending page.
    const std::string page = std::exchange(pending_, {});
    if (!loaded) {
        lantern::logLine("host", "web view: failed " + page);
        if (events_.failed) events_.failed();
        return true;
    }
    if (pendingIsBack_) {
        --current_;
    } else {
        // A new page drops the pages ahead: with A, B, C and current_ 1, loading D keeps A, B and
        // gives A, B, D with current_ 2.
        history_.resize(size_t(current_ + 1));
        history_.push_back(page);
        ++current_;
    }
    lantern::logLine(lantern::LogLevel::Info, "host", "web view: loaded " + page);
    if (events_.loaded) events_.loaded();
    return true;
}

bool ScriptedWebView::follow(const std::string& address) {
    const bool allowed = !events_.starting || events_.starting(address);
    lantern::logLine("host", "web view: link " + address + (allowed ? " followed" : " refused"));
    if (allowed) load(address);
    return allowed;
}

std::string ScriptedWebView::address() const {
    if (!pending_.empty()) return pending_;
    return current_ >= 0 ? history_[size_t(current_)] : std::string();
}

std::unique_ptr<WebView> ScriptedWebViews::create() { return std::make_unique<ScriptedWebView>(*this); }

}  // namespace host
