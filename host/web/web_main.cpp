// The browser host: the page's canvas as the window, the browser's frames as the loop. The page
// (index.html) chose the asset set and put its settings in Module.tkSettings; pre.js mounted the
// data folder on IndexedDB and read it back before main runs.
//
// Input: SDL turns mouse and touch on the canvas into touches (a touch is also a mouse press to
// SDL), Esc and Backspace into the back key, the arrows into the tilt; the browser's back button
// and the device's motion come from the page (tk_back, tk_tilt). The tab hidden is the background:
// the game pauses, the frames stop and the storage is synced; shown again, it is the foreground.
//
// A test run (tkSettings.test) draws the browser's frames but advances the game only through the
// script driver (tk_run_script), on the virtual clock, as the desktop's --headless --script does.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "driver.h"
#include "lantern/audio.h"
#include "lantern/events.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "lantern/window.h"
#include "options.h"
#include "runtime.h"
#include "runtime_input.h"
#include "storage_sync.h"
#include "web_app.h"

// clang-format off
EM_JS(char*, tk_setting, (const char* name), {
    const all = Module.tkSettings || {};
    const value = all[UTF8ToString(name)];
    return value === undefined || value === null ? 0 : allocateUTF8(String(value));
});

EM_JS(int, tk_canvas_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, tk_canvas_height, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(void, tk_page_event, (const char* what), {
    if (Module.tkEvent) Module.tkEvent(UTF8ToString(what));
});
// clang-format on

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data/";
// Longer gaps (a stalled tab) advance the game by one interval only.
constexpr double kMaxFrameSeconds = 0.1;

std::string setting(const char* name) {
    char* value = tk_setting(name);
    if (!value) return {};
    std::string text = value;
    std::free(value);
    return text;
}

// The canvas losing the keyboard focus is not the background; the tab's visibility is.
using InputBridge = host::RuntimeInput;

struct WebHost {
    host::Options options;
    std::unique_ptr<lantern::Window> window;
    std::unique_ptr<host::Runtime> rt;
    std::unique_ptr<InputBridge> input;
    bool test = false;
    bool hidden = false;
    bool drawn = false;
    bool ended = false;
    double last = 0;
    unsigned frames = 0;  // frames drawn
};

WebHost* gHost = nullptr;

void endRun() {
    gHost->ended = true;
    emscripten_cancel_main_loop();
    host::web::StorageSync::shared().sync();
    tk_page_event(gHost->rt->failure().empty() ? "exit" : "failed");
}

void frame() {
    WebHost& h = *gHost;
    const double now = emscripten_get_now();
    const double dt = std::min((now - h.last) / 1000.0, kMaxFrameSeconds);
    h.last = now;
    h.window->pollEvents(*h.input);
    if (h.hidden) return;
    if (!h.test) h.rt->frame(float(dt));
    if (h.rt->exitRequested()) {
        endRun();
        return;
    }
    h.rt->stage().draw(h.window->renderer());
    ++h.frames;
    if (!h.drawn) {
        h.drawn = true;
        tk_page_event("first-frame");
    }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WebHost& h = *gHost;
    if (h.ended || bool(event->hidden) == h.hidden) return EM_FALSE;
    h.hidden = event->hidden;
    if (h.hidden) {
        lantern::logLine("web", "the tab is hidden: background");
        h.rt->enterBackground();
        emscripten_pause_main_loop();
        host::web::StorageSync::shared().sync();
    } else {
        lantern::logLine("web", "the tab is shown: foreground");
        h.rt->enterForeground();
        h.last = emscripten_get_now();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

host::Options optionsFromPage() {
    host::Options o;
    o.assetsDir = kAssets;
    o.dataDir = kData;
    o.lowDevice = setting("lowDevice") == "1";
    o.headless = setting("test") == "1";
    o.promoServer = setting("promoServer");
    o.storeUrl = setting("storeUrl");
    o.moreUrl = setting("moreUrl");
    if (const std::string seed = setting("seed"); !seed.empty())
        o.seed = unsigned(std::strtoul(seed.c_str(), nullptr, 10));
    o.mute = setting("mute") == "1";
    o.screenWidth = tk_canvas_width();
    o.screenHeight = tk_canvas_height();
    return o;
}

// The asset check wants both art folders; a page loads only the set its device uses.
void makeArtFolders() {
    std::error_code ec;
    for (const char* sub : {"tpack", "tpack_scaled"})
        std::filesystem::create_directories(std::string(kAssets) + "/" + sub, ec);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tk_back() {
    if (!gHost || !gHost->rt || gHost->ended) return;
    gHost->rt->keyDown(lantern::kKeyBack);
    gHost->rt->keyUp(lantern::kKeyBack);
}

// A motion sample from the page, in g, already turned to the screen's orientation.
EMSCRIPTEN_KEEPALIVE void tk_tilt(float x, float y, float z) {
    if (!gHost || !gHost->rt || gHost->ended || gHost->hidden) return;
    gHost->rt->stage().acceleration(x, y, z);
}

// Frames drawn so far (the tests see the frames stop in the background).
EMSCRIPTEN_KEEPALIVE unsigned tk_frames() { return gHost ? gHost->frames : 0; }

// Runs a driver script file of the virtual file system to its end (test runs only): 0 passed,
// 1 failed, 2 malformed, as the desktop driver exits. Its output goes to the console. One driver
// serves the page's scripts, so they continue one run as the lines of --script - do.
EMSCRIPTEN_KEEPALIVE int tk_run_script(const char* path) {
    if (!gHost || !gHost->test || gHost->ended) return host::ScriptDriver::kMalformed;
    static host::ScriptDriver driver(*gHost->rt);
    const int status = driver.runFile(path);
    std::fflush(stdout);
    if (gHost->rt->exitRequested()) endRun();
    return status;
}

// Times frames as the page draws them, back to back: the game advanced by one interval and drawn
// into the canvas, n times (test runs only, for the benchmark); with WebGL each frame waits for
// the GPU to finish it (a pixel read back). Milliseconds a frame.
EMSCRIPTEN_KEEPALIVE double tk_bench_frames(int n) {
    if (!gHost || !gHost->test || gHost->ended || n <= 0) return -1;
    const bool webgl = emscripten_webgl_get_current_context() != 0;
    const double start = emscripten_get_now();
    for (int i = 0; i < n; ++i) {
        gHost->rt->frame(host::Runtime::kFrameSeconds);
        gHost->rt->stage().draw(gHost->window->renderer());
        if (webgl) {
            unsigned char pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        }
    }
    return (emscripten_get_now() - start) / n;
}

}  // extern "C"

int main() {
    gHost = new WebHost;  // lives as long as the page
    WebHost& h = *gHost;
    h.options = optionsFromPage();
    h.test = h.options.headless;
    makeArtFolders();

    lantern::WindowConfig config;
    config.title = "Tarvo Klinik";
    config.screenWidth = h.options.screenWidth;
    config.screenHeight = h.options.screenHeight;
    config.fullscreenToggle = false;
    // The page sizes the canvas (CSS, the whole window). SDL follows that size, on resizes too,
    // only when it differs from the window asked for: so ask for half of it.
    config.frameZoom = 0.5f;
    // The page chose: "gl" SDL's renderer on WebGL, "software" the engine's software renderer
    // (also where SDL's cannot start).
    const std::string renderer = setting("renderer");
    config.backend = renderer == "software" ? lantern::WindowBackend::Software
                     : renderer == "gl"     ? lantern::WindowBackend::Accelerated
                                            : lantern::WindowBackend::Auto;
    h.window = lantern::Window::open(config);
    if (!h.window) {
        std::printf("tarvo-klinik: the page's canvas could not be opened\n");
        tk_page_event("failed");
        return 1;
    }
    lantern::logLine("web", "drawing with " + h.window->rendererName());

    // The browser starts the audio on the first tap (SDL resumes the context then); sounds asked
    // for before it are not heard.
    std::unique_ptr<lantern::SoundEngine> sound;
    if (!h.options.mute && !h.test) sound = lantern::createMixerSoundEngine();
    if (!sound) sound = lantern::createRecordingSoundEngine();

    h.rt = std::make_unique<host::Runtime>(h.options, host::web::createWebApplication);
    h.input = std::make_unique<InputBridge>(*h.rt);
    if (!h.rt->start(std::move(sound))) {
        tk_page_event("failed");
        return 1;
    }
    // The log stays in memory (and the console): the browser's storage keeps the progress only.
    lantern::setLogFile("/tmp/log.txt");
    ::unlink((std::string(kData) + "log.txt").c_str());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    h.last = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
