// Window::open over SDL2: the native window, its backend (SDL's renderer or the software
// presentation), the accelerometer and event polling. A fullscreen window is made the display's
// size at its corner (so it is fullscreen without a window manager too) and, when asked, the
// screen takes the display's size and shape.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "lantern/log.h"
#include "lantern/window.h"
#include "platform/backend_choice.h"
#include "platform/letterbox.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer/sdl_renderer.h"
#include "platform/software_presenter/software_presenter.h"

namespace lantern {
namespace {

// Opens the native window and runs it behind the Window interface. Window::open settles the sizes,
// chooses a backend, starts SDL's video subsystem and creates the window, then hands both to an
// SdlWindow, whose init makes the renderer. After that pollEvents carries SDL's events through the
// input translator to the listener, and tells the renderer when its picture in the window may be
// lost. init must have returned true before the object is used, because the renderer is
// dereferenced without a check.
constexpr const char* kTag = "window";

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, Size screen, Size logical, bool fullscreenToggle)
        : window_(window), screen_(screen), logical_(logical), input_(logical), fullscreenToggle_(fullscreenToggle) {}

    // The order matters: the renderer draws into the window, so it is reset here by hand; left to
    // member destruction it would go only after the window was destroyed. The sensor is likewise
    // closed before its subsystem quits.
    ~SdlWindow() override {
        renderer_.reset();
        if (sensor_) SDL_SensorClose(sensor_);
        SDL_DestroyWindow(window_);
        if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool init(WindowBackend backend, bool vsync) {
        if (backend == WindowBackend::Accelerated) {
            renderer_ = platform::SdlRenderer::create(window_, logical_, vsync);
            if (!renderer_) logLine(kTag, "using the software presentation instead");
        }
        // Reached with no renderer either because software was chosen or because the accelerated
        // one could not be made.
        if (!renderer_) renderer_ = platform::SoftwarePresenter::create(window_, logical_);
        if (!renderer_) return false;
        int w = 0, h = 0;
        // Asked of SDL rather than taken from the config, since a fullscreen window does not get
        // the configured size.
        SDL_GetWindowSize(window_, &w, &h);
        input_.setWindowSize(w, h);
        openAccelerometer();
        return true;
    }

    Renderer& renderer() override { return *renderer_; }
    Size logicalSize() const override { return logical_; }
    Size screenSize() const override { return screen_; }
    Size windowSize() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {float(w), float(h)};
    }

    void pollEvents(WindowEvents& listener) override {
        input_.beginPoll();
        SDL_Event event;
        bool exposed = false;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_SYSWMEVENT) {
                notePress(event.syswm.msg);
                continue;
            }
            placePress(event);
            input_.handle(event, listener);
            exposed |= event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
        }
        if (exposed) renderer_->exposed();
        if (fullscreenToggle_ && input_.fullscreenToggleRequested()) toggleFullscreen();
        // In the background no frames come to cover what was uncovered.
        if (exposed && input_.inBackground()) renderer_->repaint();
    }

    // SDL gives a press or release the place where it last saw the pointer move. With another
    // toolkit's window inside ours (the web view) it misses the moves back over ours, so the
    // press is placed where the window system says it happened (its events are asked for once
    // such a window may come, see nativeHandle).
    void notePress([[maybe_unused]] const SDL_SysWMmsg* msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
        if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
        const XEvent& x = msg->msg.x11.event;
        if (x.type == ButtonPress || x.type == ButtonRelease) pressAt_ = {x.xbutton.x, x.xbutton.y};
#endif
    }

    void placePress(SDL_Event& event) {
        if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
        if (pressAt_ && event.button.which != SDL_TOUCH_MOUSEID) {
            event.button.x = pressAt_->first;
            event.button.y = pressAt_->second;
        }
        pressAt_.reset();
    }

    void toggleFullscreen() override {
        Uint32 mode = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(window_, mode) != 0) {
            logLine(kTag, std::string("cannot change fullscreen: ") + SDL_GetError());
        }
    }

    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test also
    // recognises the mode toggleFullscreen sets.
    bool isFullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
    bool inBackground() const override { return input_.inBackground(); }
    std::string title() const override { return SDL_GetWindowTitle(window_); }
    std::string rendererName() const override { return renderer_->name(); }

    unsigned long nativeHandle() const override {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
        if (info.subsystem == SDL_SYSWM_X11) {
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // for notePress
            return static_cast<unsigned long>(info.info.x11.window);
        }
#endif
        return 0;
    }

    // The result is in window units, not output pixels, which can be finer on a high-DPI display.
    // Logical y grows upwards and window y downwards, so the rectangle's maxY gives the top edge
    // and the height comes out positive.
    Rect logicalToWindowRect(Rect points) const override {
        const Size size = windowSize();
        const platform::Letterbox box = platform::fitLetterbox(logical_, size.width, size.height);
        const Vec2 topLeft = platform::logicalToWindow(box, logical_, {points.minX(), points.maxY()});
        const Vec2 bottomRight = platform::logicalToWindow(box, logical_, {points.maxX(), points.minY()});
        return {topLeft, {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
    }

private:
    void openAccelerometer() {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        sensorSubsystem_ = true;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                logLine(LogLevel::Info, kTag, std::string("accelerometer ") + SDL_SensorGetName(sensor_));
                return;
            }
        }
    }

    SDL_Window* window_;
    Size screen_;
    Size logical_;
    platform::InputTranslator input_;
    std::optional<std::pair<int, int>> pressAt_;  // the window system's place of the last press
    bool fullscreenToggle_;
    std::unique_ptr<platform::WindowRenderer> renderer_;
    SDL_Sensor* sensor_ = nullptr;
    // Kept apart from sensor_ because the subsystem can be running with no accelerometer found,
    // and must still be quit.
    bool sensorSubsystem_ = false;
};

// The first display's bounds in pixels; empty when SDL cannot tell.
SDL_Rect displayBounds() {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) {
        logLine(kTag, std::string("cannot read the display's size: ") + SDL_GetError());
        return {0, 0, 0, 0};
    }
    return bounds;
}

// A screen the game can lay out: landscape, from square to three times as wide as high.
bool landscapeScreen(int w, int h) { return w > 0 && h > 0 && w >= h && w <= 3 * h; }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    if (platform::logicalScreenSize(config.screenWidth, config.screenHeight, config.logicalHeight).width <= 0) {
        logLine(kTag, "bad screen size " + std::to_string(config.screenWidth) + "x" +
                          std::to_string(config.screenHeight) + ", using 1024x768");
        WindowConfig fixed = config;
        fixed.screenWidth = 1024;
        fixed.screenHeight = 768;
        return open(fixed);
    }
    if (!config.windowClass.empty()) {
        // Read by SDL's X11 and Wayland drivers as they make the window; a value already set wins.
        setenv("SDL_VIDEO_X11_WMCLASS", config.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.windowClass.c_str(), 0);
    }

    // The click that brings the window forward is a touch like any other: a child taps once.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Closing the window is reported as closeRequested only; SDL_QUIT then means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The software presentation copies into the window system's own buffer (MIT-SHM on X11); by
    // default SDL would put a GL texture behind the window surface, loading the GL driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const platform::BackendChoice choice = platform::chooseBackend(config.backend, platform::readBackendFacts());
    logLine(LogLevel::Info, kTag,
            std::string("backend ") + (choice.backend == WindowBackend::Software ? "software" : "accelerated") + ": " +
                choice.reason);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine(kTag, std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; the caller would rather
    // know and run headless. They stay usable when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        logLine(kTag, "no display (only SDL's " + driver + " video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    int screenWidth = config.screenWidth, screenHeight = config.screenHeight;
    const float zoom = config.frameZoom > 0 ? config.frameZoom : 1.0f;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = std::max(1, int(std::lround(float(screenWidth) * zoom)));
    int height = std::max(1, int(std::lround(float(screenHeight) * zoom)));
    const SDL_Rect display = config.fullscreen ? displayBounds() : SDL_Rect{0, 0, 0, 0};
    if (display.w > 0 && display.h > 0) {
        // The window covers the display from its corner, so it is fullscreen even where no window
        // manager acts on SDL's fullscreen state.
        x = display.x;
        y = display.y;
        width = display.w;
        height = display.h;
        if (config.screenFromDisplay && landscapeScreen(display.w, display.h)) {
            screenWidth = display.w;
            screenHeight = display.h;
        }
        logLine(kTag, "fullscreen on the " + std::to_string(display.w) + "x" + std::to_string(display.h) +
                          " display, the screen " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
    }
    const Size logical = platform::logicalScreenSize(screenWidth, screenHeight, config.logicalHeight);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* native = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!native) {
        logLine(kTag, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto window = std::make_unique<SdlWindow>(native, Size(float(screenWidth), float(screenHeight)), logical,
                                              config.fullscreenToggle);
    if (!window->init(choice.backend, config.vsync)) return nullptr;
    return window;
}

// The box has no parent window, so it can be shown when open has returned null.
void showErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
        logLine(kTag, std::string("cannot show a message box: ") + SDL_GetError());
    }
}

}  // namespace lantern
