// The host's web view as a node of the scene: it covers the node's box on the screen, shows while
// the node is visible in a running scene, and goes away when the node leaves the tree.
#pragma once

#include <memory>
#include <string>

#include "app/WebView.h"
#include "lantern/node.h"

class WebViewNode : public lantern::Node {
public:
    // A node of size at design centre; null view when the host has none.
    static std::shared_ptr<WebViewNode> create(lantern::Size size);

    // False when the host has no web view (every load then fails).
    bool hasView() const { return view_ != nullptr; }
    void setEvents(WebView::Events events);
    // Loads address; with no view or no address the failure is reported at once.
    void load(const std::string& address);
    bool canGoBack() const { return view_ && view_->canGoBack(); }
    void goBack();
    const std::string& address() const { return address_; }

    void setVisible(bool v) override;
    void onEnter() override;
    void onExit() override;
    std::string typeName() const override { return "WebView"; }
    std::string textContent() const override { return address_; }

protected:
    void onTransformChanged() override;

private:
    void syncView();

    std::unique_ptr<WebView> view_;
    WebView::Events events_;
    std::string address_;
};
