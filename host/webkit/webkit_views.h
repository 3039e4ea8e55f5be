// The desktop's real web view: a WebKitGTK view inside the game window over its rectangle. It
// takes the mouse there, follows the window, only goes to http and https addresses, and hides
// while the game covers it (the grown-up check). GTK runs on the game's thread: frame() drains its
// events once a frame, so every web event reaches the game between frames.
#pragma once

#include <functional>
#include <memory>

#include "app/WebView.h"

namespace lantern {
class Window;
}

namespace host {

class WebKitViews {
public:
    struct Hooks {
        std::function<void()> backKey;         // Esc pressed inside the page
        std::function<bool()> gameCoversPage;  // e.g. the grown-up check is asking
    };

    // Null (with a log line) when GTK cannot start or the window cannot hold other views.
    static std::unique_ptr<WebKitViews> start(lantern::Window& window, Hooks hooks);
    virtual ~WebKitViews() = default;

    virtual std::unique_ptr<WebView> create() = 0;
    // Drains GTK's events and keeps every view on its rectangle.
    virtual void frame() = 0;
};

// True when this build has WebKitGTK.
bool haveWebKit();

}  // namespace host
