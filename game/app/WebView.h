// A web page shown over a rectangle of the screen, as the host provides it. Events arrive on the
// main thread between frames. Destroying the view takes it off the screen.
#pragma once

#include <functional>
#include <string>

#include "lantern/geometry.h"

class WebView {
public:
    struct Events {
        std::function<void()> loaded;                              // a page finished loading
        std::function<void()> failed;                              // a page could not be loaded
        std::function<bool(const std::string& address)> starting;  // a navigation may start; false refuses it
    };

    virtual ~WebView() = default;

    virtual void setEvents(Events events) = 0;
    virtual void load(const std::string& address) = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual void setVisible(bool visible) = 0;
    // In logical screen points, origin bottom-left.
    virtual void setRect(lantern::Rect rect) = 0;
};
