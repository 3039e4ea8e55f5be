// Keeps the host's web view in step with its node.
#include "scenes/web/WebViewNode.h"

#include "app/HostBridge.h"
#include "lantern/log.h"

// Pairs a scene node with a host web view: each change of visibility, transform or running state
// goes through syncView(), which passes the node's box and visibility on to the view. The view may
// be null, and load() then answers with the failed event itself. Set the events before the first
// load, or that failure reaches nobody.
std::shared_ptr<WebViewNode> WebViewNode::create(lantern::Size size) {
    auto node = make<WebViewNode>();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(size);
    node->view_ = HostBridge::current().createWebView();
    if (node->view_) node->view_->setVisible(false);
    return node;
}

void WebViewNode::setEvents(WebView::Events events) {
    // A copy stays here because load() must be able to report a failure without a view; the view
    // gets the original.
    events_ = events;
    if (view_) view_->setEvents(std::move(events));
}

void WebViewNode::load(const std::string& address) {
    address_ = address;
    if (!view_ || address.empty()) {
        lantern::logLine("main",
                         address.empty() ? "web page: no address set, offline" : "web page: no web view, offline");
        if (events_.failed) events_.failed();
        return;
    }
    view_->load(address);
}

void WebViewNode::goBack() {
    if (view_) view_->goBack();
}

void WebViewNode::setVisible(bool v) {
    // The base call comes first, since syncView() reads the node's new state.
    Node::setVisible(v);
    syncView();
}

void WebViewNode::onEnter() {
    Node::onEnter();
    syncView();
}

// Leaving the tree ends the page: the view must not outlive its scene on the screen.
void WebViewNode::onExit() {
    Node::onExit();
    // The view is not made again if the node re-enters a scene; from here on load() reports
    // failure and goBack() does nothing.
    view_.reset();
}

void WebViewNode::onTransformChanged() { syncView(); }

void WebViewNode::syncView() {
    if (!view_) return;
    view_->setRect(worldBoundingBox());
    view_->setVisible(isRunning() && isVisibleInTree());
}
