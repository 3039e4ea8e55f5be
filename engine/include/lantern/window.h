// The desktop window: an SDL2 window with its renderer, and input translated to logical points.
// No SDL type appears here; the backend lives in engine/src/platform/.
#pragma once

#include <memory>
#include <string>

#include "lantern/geometry.h"
#include "lantern/renderer.h"

namespace lantern {

// What draws the window's picture. Auto takes Software where OpenGL would only be emulated on the
// CPU (no GPU device, or software GL asked for), which costs the emulator's memory and is slower
// than the engine's own software renderer; else Accelerated.
enum class WindowBackend {
    Auto,
    Accelerated,  // SDL's renderer (OpenGL or another accelerated driver, or the one SDL_RENDER_DRIVER names)
    Software,     // the engine's software renderer, its frames copied into the window
};

struct WindowConfig {
    std::string title = "Lantern";
    int screenWidth = 1024;  // the screen in pixels (the host's --screen WxH)
    int screenHeight = 768;
    // The desktop window is the screen times this factor (0.75 turns 1024x768 into 768x576).
    float frameZoom = 1.0f;
    bool fullscreen = false;
    // With fullscreen: the screen is the display's size (and so its aspect) instead of
    // screenWidth x screenHeight, when that size is a landscape one from 1:1 to 3:1.
    bool screenFromDisplay = false;
    // The window's class (X11 WM_CLASS, Wayland app id), which a menu entry's StartupWMClass
    // names; empty: SDL's default, the program's name. $SDL_VIDEO_X11_WMCLASS wins.
    std::string windowClass;
    bool fullscreenToggle = true;  // F11 switches between window and fullscreen
    bool resizable = true;
    bool vsync = false;  // pacing is normally the FramePacer's job
    // The logical screen is this many points high and as wide as the screen's aspect asks.
    float logicalHeight = 768.0f;
    WindowBackend backend = WindowBackend::Auto;
};

// What the window reports while polling. Touch points are logical points, origin bottom-left;
// accelerations are in g. Every callback has an empty default so a listener takes what it needs.
class WindowEvents {
public:
    // Esc, Backspace and the Android back button all arrive as this key code.
    static constexpr int kBackKey = 6;

    virtual ~WindowEvents() = default;
    virtual void touchDown(Vec2 /*points*/) {}
    virtual void touchMove(Vec2 /*points*/) {}
    virtual void touchUp(Vec2 /*points*/) {}
    virtual void keyDown(int /*code*/) {}
    virtual void keyUp(int /*code*/) {}
    virtual void acceleration(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void enteredBackground() {}
    virtual void enteredForeground() {}
    // The program is asked to end (a signal, the session ending).
    virtual void quitRequested() {}
    // The window's close button or the window manager's close chord (Alt+F4); quits by default.
    virtual void closeRequested() { quitRequested(); }
};

class Window {
public:
    // Opens the window and its renderer; null (with a log line) when there is no display.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    virtual ~Window() = default;

    // Draws into the window. The logical size is fixed at opening; resizing only rescales the
    // picture, letterboxed to keep its aspect.
    virtual Renderer& renderer() = 0;
    virtual Size logicalSize() const = 0;
    // The screen in pixels the logical size was made from (the config's, or the display's).
    virtual Size screenSize() const = 0;
    // The window's client area in window coordinates (what mouse events use).
    virtual Size windowSize() const = 0;

    // Drains pending events into listener. Mouse = touch (left button); the arrow keys are
    // reported as kKeyUp/Down/Left/Right (events.h) without repeats, and released when the window
    // goes to the background (a KeyTilt turns them into a tilt); a real accelerometer reports
    // while no arrow is held; F11 toggles fullscreen here (unless the config turns that off) and
    // is not reported.
    // Call once a frame.
    virtual void pollEvents(WindowEvents& listener) = 0;

    virtual void toggleFullscreen() = 0;
    virtual bool isFullscreen() const = 0;
    // True between a reported enteredBackground() and the next enteredForeground().
    virtual bool inBackground() const = 0;

    // The backend drawing the picture: "engine software", or SDL's renderer by its driver name ("opengl").
    virtual std::string rendererName() const { return {}; }

    // The native window's title, e.g. for finding it from outside in tests.
    virtual std::string title() const = 0;

    // The native window as its system names it (an X11 window id), for views of other toolkits
    // placed inside it; 0 when it has none that can be told.
    virtual unsigned long nativeHandle() const { return 0; }
    // Where a rectangle of logical points (origin bottom-left) lies in window coordinates
    // (origin top-left, y down), letterbox bars included.
    virtual Rect logicalToWindowRect(Rect points) const = 0;
};

// A modal message box with one button, over the window if one is open (logged when none can be
// shown, e.g. without a display).
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace lantern
