// The windowed game: real time paced to the frame interval, SDL2_mixer sound, mouse and keys.
#include "window_loop.h"

#include <algorithm>

#include "grownup_check.h"
#include "host_limits.h"
#include "lantern/audio.h"
#include "lantern/events.h"
#include "lantern/frame_pacer.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "lantern/window.h"
#include "runtime.h"
#include "runtime_input.h"
#include "webkit/webkit_views.h"

namespace host {
namespace {

// A desktop window is the screen scaled by this factor, so a 1024x768 screen fits on a laptop.
constexpr float kFrameZoom = 0.75f;
// The window's class: the menu entry's desktop id, which its StartupWMClass names.
constexpr const char* kWindowClass = "com.zuvoworks.tarvoklinik";

class InputBridge : public RuntimeInput {
public:
    InputBridge(Runtime& rt, bool kiosk) : RuntimeInput(rt), kiosk_(kiosk) {}

    void enteredBackground() override { rt_.enterBackground(); }
    void enteredForeground() override { rt_.enterForeground(); }
    void quitRequested() override { quit = true; }
    // In a kiosk a child's Alt+F4 or a click on the close button leaves the game running; the
    // way out is the exit dialog, past the grown-up check (a signal still ends the program).
    void closeRequested() override {
        if (kiosk_) lantern::logLine("host", "kiosk: the window stays open (leave through the exit dialog)");
        else quit = true;
    }

    bool quit = false;

private:
    bool kiosk_;
};

}  // namespace

int runWindow(const Options& requested) {
    Options options = requested;
    lantern::WindowConfig config;
    config.title = "Tarvo Klinik";
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.frameZoom = kFrameZoom;
    config.fullscreen = options.startsFullscreen();
    config.screenFromDisplay = !options.screenGiven;  // fullscreen: the display's shape
    config.windowClass = kWindowClass;
    config.fullscreenToggle = !options.kiosk;
    config.backend = options.renderer;
    auto window = lantern::Window::open(config);
    if (!window) {
        lantern::logLine("host", "no display for a window; use --headless to run off-screen");
        return 1;
    }
    // The game's screen is the one the window was made for (fullscreen: the display's).
    options.screenWidth = int(window->screenSize().width);
    options.screenHeight = int(window->screenSize().height);

    // Muted, the audio device is not even opened; else it opens beside the first frames, and
    // sounds asked for meanwhile wait for it.
    std::unique_ptr<lantern::SoundEngine> sound;
    if (options.mute) {
        sound = lantern::createRecordingSoundEngine();
    } else {
        sound = lantern::openSoundEngineInBackground([]() -> std::unique_ptr<lantern::SoundEngine> {
            if (auto mixer = lantern::createMixerSoundEngine()) return mixer;
            lantern::logLine("host", "no audio device: the game runs silent");
            return lantern::createRecordingSoundEngine();
        });
    }
    std::unique_ptr<WebKitViews> web;  // outlives the runtime: the game's views end first
    Runtime rt(options);
    WebKitViews::Hooks webHooks;
    webHooks.backKey = [&rt] {
        rt.keyDown(lantern::kKeyBack);
        rt.keyUp(lantern::kKeyBack);
    };
    webHooks.gameCoversPage = [&rt] {
        GrownUpCheck* check = rt.hooks().grownUpCheck ? rt.hooks().grownUpCheck() : nullptr;
        return check && check->isShowing();
    };
    web = WebKitViews::start(*window, std::move(webHooks));
    if (web) rt.setWebViewFactory([&web] { return web->create(); });
    auto stopped = [&] {
        lantern::showErrorBox(config.title, rt.failure());
        return 1;
    };
    if (!rt.start(std::move(sound))) return stopped();

    InputBridge input(rt, options.kiosk);
    lantern::FramePacer pacer(rt.stage().frameInterval());
    // The first frame is shown before the window's events are first read: nothing can have been
    // pressed in a window not shown yet.
    bool shown = false;
    while (!input.quit && !rt.exitRequested()) {
        double dt = pacer.waitNextFrame(window->inBackground());
        if (shown) window->pollEvents(input);
        shown = true;
        if (web) web->frame();
        if (window->inBackground()) continue;
        rt.frame(float(std::min(dt, kMaxFrameSeconds)));
        rt.stage().draw(window->renderer());
    }
    return rt.failure().empty() ? 0 : stopped();
}

}  // namespace host
