// Turns SDL events into WindowEvents: mouse as touch through the letterbox, the back key, the
// arrow keys (the host turns them into a tilt) and the accelerometer, background/foreground changes and quit requests.
#pragma once

#include <SDL.h>

#include "lantern/window.h"
#include "platform/letterbox.h"

namespace lantern::platform {

class InputTranslator {
public:
    explicit InputTranslator(Size logical) : logical_(logical) {}

    // The window's client size in window coordinates (mouse events are in these).
    void setWindowSize(int width, int height);

    void beginPoll();
    void handle(const SDL_Event& event, WindowEvents& out);

    bool inBackground() const { return background_; }
    // F11 was pressed during this poll (the window acts on it; it is not reported).
    bool fullscreenToggleRequested() const { return toggleFullscreen_; }

private:
    Vec2 toPoints(int x, int y) const;
    void handleKey(const SDL_KeyboardEvent& key, bool down, WindowEvents& out);
    void handleWindowEvent(const SDL_WindowEvent& window, WindowEvents& out);
    void goBackground(WindowEvents& out);
    void goForeground(WindowEvents& out);

    Size logical_;
    Letterbox box_;
    bool touching_ = false;
    Vec2 lastTouch_;
    unsigned arrowsHeld_ = 0;  // one bit per arrow key, from kKeyUp
    bool background_ = false;
    bool quitReported_ = false;
    bool toggleFullscreen_ = false;
};

}  // namespace lantern::platform
