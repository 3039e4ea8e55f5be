// The desktop's real web views: WebKitGTK views inside the game window over their rectangles,
// from the web plug-in, which is loaded only when the first view is asked for (the program's start
// links no web engine). A view takes the mouse over its rectangle, follows the window, and hides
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

    // Views for this window, the plug-in still unloaded; null (with a log line) when the window
    // cannot hold other views.
    static std::unique_ptr<WebKitViews> start(lantern::Window& window, Hooks hooks);
    virtual ~WebKitViews() = default;

    // Null when there is no plug-in or GTK cannot start: the page shows as offline.
    virtual std::unique_ptr<WebView> create() = 0;
    // Drains GTK's events and keeps every view on its rectangle (nothing before the first view).
    virtual void frame() = 0;
};

}  // namespace host
