// The peer benchmark: N bouncing 32 x 32 sprites of one texture on a 1024 x 768 screen, drawn by
// raw SDL2 and by the engine (a scene of sprites through the stage, and bare renderer quads) on
// each backend in one run; prints the mean ms per frame and the ratio engine / raw.
//
//   bench_peer_sprites [--frames F] [--rounds R] [--seed S] [--only software|gl|sdl-software|window-software] N...
//
// Window backends need a display (run under `xvfb-run -a -s "-screen 0 1920x1080x24 -noreset"`);
// a backend that cannot open is skipped with a line that says why. The engine's software
// presentation (its software renderer's frames copied into the window) is compared with a raw
// SDL2 program that blits the sprite surface into the window surface and updates the window:
// the same picture through the same window buffer, with nothing but SDL's blitters; in a
// fullscreen window both draw the 1024 x 768 screen letterboxed and scaled (SDL_BlitScaled).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lantern/log.h"
#include "lantern/renderer.h"
#include "lantern/scene.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "lantern/window.h"

namespace {

using namespace lantern;

constexpr int kWidth = 1024, kHeight = 768, kSide = 32;
constexpr float kStep = 1.0f / 60;

struct Options {
    int frames = 120;
    int rounds = 5;
    unsigned seed = 1;
    std::string only;  // a backend's key: software, gl, sdl-software, window-software; empty: all
    std::vector<int> counts;
};

// The bouncing model: top-left corners in screen pixels (y down), speeds in pixels per second.
class Bouncers {
public:
    Bouncers(int n, unsigned seed) : items_(size_t(n)) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(0, kWidth - kSide), y(0, kHeight - kSide), v(-240, 240);
        for (auto& b : items_) b = {x(random), y(random), v(random), v(random)};
    }
    void step() {
        for (auto& b : items_) {
            b.x += b.vx * kStep;
            b.y += b.vy * kStep;
            bounce(b.x, b.vx, float(kWidth - kSide));
            bounce(b.y, b.vy, float(kHeight - kSide));
        }
    }
    size_t size() const { return items_.size(); }
    // Whole pixels, as a raw SDL program hands them to SDL_RenderCopy.
    int x(size_t i) const { return int(items_[i].x); }
    int y(size_t i) const { return int(items_[i].y); }

private:
    struct Item {
        float x, y, vx, vy;
    };
    static void bounce(float& p, float& v, float max) {
        if (p < 0) p = -p, v = -v;
        if (p > max) p = 2 * max - p, v = -v;
    }
    std::vector<Item> items_;
};

// A soft disc: opaque middle, a blended rim, transparent corners (straight alpha, RGBA).
Image discImage() {
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const float a = std::clamp(16.0f - d, 0.0f, 1.0f);
            image.set(x, y, {uint8_t(60 + x * 6), uint8_t(230 - y * 5), 140, uint8_t(a * 255)});
        }
    }
    return image;
}

// One way of drawing a frame: set up once, then frame() draws the model's current state.
struct Variant {
    std::function<void()> frame;
};

double msPerFrame(Bouncers& model, const Variant& v, int frames) {
    for (int i = 0; i < 10; ++i) model.step(), v.frame();  // warm caches and uploads
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) model.step(), v.frame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count() / frames;
}

// --- Raw SDL2 ------------------------------------------------------------------------------------

struct SdlRaw {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* sprite = nullptr;  // blitted into the window surface when there is no renderer
    ~SdlRaw() {
        if (sprite) SDL_FreeSurface(sprite);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

enum class Backend { SoftwareOffscreen, WindowGl, WindowSoftware, WindowEngineSoftware };

const char* backendName(Backend b) {
    switch (b) {
        case Backend::SoftwareOffscreen: return "software, off-screen";
        case Backend::WindowGl: return "SDL window, GL";
        case Backend::WindowSoftware: return "SDL window, software renderer";
        case Backend::WindowEngineSoftware: return "SDL window, engine software";
    }
    return "?";
}

// The raw program's renderer (or, for the engine's software presentation, window surface) for
// the backend, or a reason why there is none.
std::unique_ptr<SdlRaw> openRaw(Backend backend, bool fullscreen, std::string& why) {
    auto raw = std::make_unique<SdlRaw>();
    const Image disc = discImage();
    std::vector<uint32_t> argb(size_t(kSide) * kSide);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &disc.pixels[i * 4];
        argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    if (backend == Backend::SoftwareOffscreen) {
        raw->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (raw->surface) raw->renderer = SDL_CreateSoftwareRenderer(raw->surface);
    } else {
        raw->window = SDL_CreateWindow("peer-sprites-raw", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                       kHeight, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (raw->window && backend == Backend::WindowEngineSoftware) {
            raw->sprite = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
            if (raw->sprite && SDL_GetWindowSurface(raw->window)) {
                for (int y = 0; y < kSide; ++y) {
                    std::memcpy(static_cast<uint8_t*>(raw->sprite->pixels) + y * raw->sprite->pitch,
                                &argb[size_t(y) * kSide], kSide * 4);
                }
                SDL_SetSurfaceBlendMode(raw->sprite, SDL_BLENDMODE_BLEND);
                return raw;
            }
            why = SDL_GetError();
            return nullptr;
        }
        const Uint32 flags = backend == Backend::WindowGl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
        if (raw->window) raw->renderer = SDL_CreateRenderer(raw->window, -1, flags);
    }
    if (!raw->renderer) {
        why = SDL_GetError();
        return nullptr;
    }
    raw->texture = SDL_CreateTexture(raw->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!raw->texture) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_UpdateTexture(raw->texture, nullptr, argb.data(), kSide * 4);
    SDL_SetTextureBlendMode(raw->texture, SDL_BLENDMODE_BLEND);
    return raw;
}

// Plain SDL blits into the window surface: the 1024 x 768 screen letterboxed in the window,
// sprites scaled with it.
Variant blitVariant(SdlRaw& raw, Bouncers& model) {
    return {[&raw, &model] {
        SDL_Surface* s = SDL_GetWindowSurface(raw.window);
        if (!s) return;
        const float scale = std::min(float(s->w) / kWidth, float(s->h) / kHeight);
        const int ox = int((float(s->w) - kWidth * scale) / 2), oy = int((float(s->h) - kHeight * scale) / 2);
        const int side = int(std::lround(kSide * scale));
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        for (size_t i = 0; i < model.size(); ++i) {
            SDL_Rect dst{ox + int(float(model.x(i)) * scale), oy + int(float(model.y(i)) * scale), side, side};
            if (side == kSide) SDL_BlitSurface(raw.sprite, nullptr, s, &dst);
            else SDL_BlitScaled(raw.sprite, nullptr, s, &dst);
        }
        SDL_UpdateWindowSurface(raw.window);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    }};
}

Variant rawVariant(SdlRaw& raw, Bouncers& model) {
    return {[&raw, &model] {
        SDL_SetRenderDrawColor(raw.renderer, 0, 0, 0, 255);
        SDL_RenderClear(raw.renderer);
        for (size_t i = 0; i < model.size(); ++i) {
            const SDL_Rect dst{model.x(i), model.y(i), kSide, kSide};
            SDL_RenderCopy(raw.renderer, raw.texture, nullptr, &dst);
        }
        SDL_RenderPresent(raw.renderer);
        if (raw.window) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
        }
    }};
}

std::string rawDriver(SdlRaw& raw) {
    if (raw.sprite) {
        int w = 0, h = 0;
        SDL_GetWindowSize(raw.window, &w, &h);
        return "SDL_BlitSurface into the " + std::to_string(w) + "x" + std::to_string(h) + " window surface";
    }
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(raw.renderer, &info) == 0 ? info.name : "unknown";
}

// --- The engine ----------------------------------------------------------------------------------

struct EngineTarget {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> offscreen;
    Renderer* renderer = nullptr;
    void pump() {
        if (!window) return;
        WindowEvents ignore;
        window->pollEvents(ignore);
    }
};

std::unique_ptr<EngineTarget> openEngine(Backend backend, int threads, bool fullscreen, std::string& why) {
    auto target = std::make_unique<EngineTarget>();
    if (backend == Backend::SoftwareOffscreen) {
        SoftwareRendererOptions options;
        options.threads = threads;
        target->offscreen = createSoftwareRenderer({kWidth, kHeight}, 1.0f, options);
        target->renderer = target->offscreen.get();
        return target;
    }
    WindowConfig config;
    config.title = "peer-sprites-engine";
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.resizable = false;
    config.fullscreen = fullscreen;
    config.backend = backend == Backend::WindowEngineSoftware ? WindowBackend::Software : WindowBackend::Accelerated;
    if (backend == Backend::WindowSoftware) setenv("SDL_RENDER_DRIVER", "software", 1);
    target->window = Window::open(config);
    unsetenv("SDL_RENDER_DRIVER");
    if (!target->window) {
        why = "the engine's window did not open";
        return nullptr;
    }
    target->renderer = &target->window->renderer();
    return target;
}

// The game's path: sprites in a running scene, moved and drawn by the stage each frame.
struct SceneOfSprites {
    Stage stage{Size{kWidth, kHeight}};
    std::vector<std::shared_ptr<Sprite>> sprites;

    SceneOfSprites(const std::shared_ptr<Texture>& texture, size_t n) {
        auto scene = Scene::create();
        for (size_t i = 0; i < n; ++i) {
            auto s = Sprite::createWithTexture(texture, "disc");
            scene->addChild(s);
            sprites.push_back(std::move(s));
        }
        stage.runScene(scene);
    }
};

Variant sceneVariant(EngineTarget& target, SceneOfSprites& scene, Bouncers& model) {
    return {[&target, &scene, &model] {
        for (size_t i = 0; i < model.size(); ++i) {
            // The sprite's anchor is its centre; y up from the bottom.
            scene.sprites[i]->setPosition(float(model.x(i) + kSide / 2), float(kHeight - model.y(i) - kSide / 2));
        }
        scene.stage.frame(kStep);
        scene.stage.draw(*target.renderer);
        target.pump();
    }};
}

// The thinnest engine path: a quad per sprite straight into the renderer.
Variant quadsVariant(EngineTarget& target, const Texture& texture, Bouncers& model) {
    return {[&target, &texture, &model] {
        Renderer& r = *target.renderer;
        r.beginFrame({0, 0, 0, 255});
        constexpr Color4B white{255, 255, 255, 255};
        for (size_t i = 0; i < model.size(); ++i) {
            const float x0 = float(model.x(i)), y0 = float(kHeight - model.y(i) - kSide);
            const float x1 = x0 + kSide, y1 = y0 + kSide;
            const Vertex q[4] = {{{x0, y0}, {0, kSide}, white},
                                 {{x1, y0}, {kSide, kSide}, white},
                                 {{x1, y1}, {kSide, 0}, white},
                                 {{x0, y1}, {0, 0}, white}};
            r.drawQuad(&texture, q, BlendMode::Normal);
        }
        r.endFrame();
        target.pump();
    }};
}

// The share of pixels whose channels are all within 5 of raw SDL2's (its blending rounds differently).
double samePixels(SDL_Surface* raw, const Image& engine) {
    if (engine.width != raw->w || engine.height != raw->h) return 0;
    size_t same = 0;
    for (int y = 0; y < raw->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(raw->pixels) + size_t(y) * size_t(raw->pitch);
        for (int x = 0; x < raw->w; ++x) {
            const uint8_t* a = row + size_t(x) * 4;  // ARGB8888 words: b, g, r, a in memory
            const uint8_t* b = &engine.pixels[(size_t(y) * size_t(engine.width) + size_t(x)) * 4];
            same += std::abs(a[2] - b[0]) <= 5 && std::abs(a[1] - b[1]) <= 5 && std::abs(a[0] - b[2]) <= 5;
        }
    }
    return 100.0 * double(same) / (double(raw->w) * double(raw->h));
}

// Both windows open on the same place and the X server copies only what is visible of a window:
// the one measured must be the one seen. The raw window is shown on top for its rounds and hidden
// for the engine's (covered, its presentation would cost the server next to nothing).
void showRaw(SdlRaw& raw, bool shown) {
    if (!raw.window) return;
    if (shown) {
        SDL_ShowWindow(raw.window);
        SDL_RaiseWindow(raw.window);
    } else {
        SDL_HideWindow(raw.window);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
}

// Raw and engine variants of one backend, alternated round by round; the fastest round of each
// (on a shared machine other work only ever adds time).
// threads: the software renderer's bands (0: one per available core).
void runBackend(Backend backend, int threads, bool fullscreen, const char* label, int n, const Options& opt) {
    std::string why;
    auto raw = openRaw(backend, fullscreen, why);
    if (!raw) {
        std::printf("%-38s %6d  skipped: raw SDL2 cannot open (%s)\n", label, n, why.c_str());
        return;
    }
    auto engine = openEngine(backend, threads, fullscreen, why);
    if (!engine) {
        std::printf("%-38s %6d  skipped: %s\n", label, n, why.c_str());
        return;
    }
    auto texture = std::make_shared<Texture>(discImage(), "disc");
    Bouncers model(n, opt.seed);
    SceneOfSprites scene(texture, size_t(n));
    const Variant variants[] = {raw->sprite ? blitVariant(*raw, model) : rawVariant(*raw, model),
                                sceneVariant(*engine, scene, model), quadsVariant(*engine, *texture, model)};
    double best[3] = {1e300, 1e300, 1e300};
    for (int round = 0; round < opt.rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            showRaw(*raw, k == 0);
            best[k] = std::min(best[k], msPerFrame(model, variants[k], opt.frames));
        }
    }
    showRaw(*raw, true);
    const double rawMs = best[0], sceneMs = best[1], quadsMs = best[2];
    std::string same;
    if (raw->surface) {
        // The same frame by both, to show they draw the same picture.
        variants[0].frame();
        variants[2].frame();
        char buf[48];
        std::snprintf(buf, sizeof buf, ", %.2f %% of pixels as raw (+-5)",
                      samePixels(raw->surface, engine->renderer->readPixels()));
        same = buf;
    }
    std::printf("%-38s %6d %9.2f %9.2f %9.2f %7.2f %7.2f   (raw: %s%s)\n", label, n, rawMs, sceneMs, quadsMs,
                sceneMs / rawMs, quadsMs / rawMs, rawDriver(*raw).c_str(), same.c_str());
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](int& out) {
            if (i + 1 >= argc) return false;
            out = std::atoi(argv[++i]);
            return out > 0;
        };
        if (a == "--frames") {
            if (!value(opt.frames)) return false;
        } else if (a == "--rounds") {
            if (!value(opt.rounds)) return false;
        } else if (a == "--seed") {
            int s = 0;
            if (!value(s)) return false;
            opt.seed = unsigned(s);
        } else if (a == "--only") {
            if (i + 1 >= argc) return false;
            opt.only = argv[++i];
        } else if (std::atoi(a.c_str()) > 0) {
            opt.counts.push_back(std::atoi(a.c_str()));
        } else {
            return false;
        }
    }
    if (opt.counts.empty()) opt.counts = {1000, 10000};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: %s [--frames F] [--rounds R] [--seed S] [--only software|gl|sdl-software|window-software] "
                     "N...\n",
                     argv[0]);
        return 2;
    }
    setLogToStderr(false);
    // Window surfaces in the system's own buffer, as the engine's software presentation uses them
    // (by default SDL would put a GL texture behind them).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL falls back to drivers that draw nowhere when there is no display: no window then.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string driver = video && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool display = video && driver != "offscreen" && driver != "dummy";
    const std::string noDisplay = !video ? SDL_GetError() : "only SDL's " + driver + " video driver";
    std::printf("%d frames of 1/60 s per measure, fastest of %d rounds, seed %u; ms per frame\n", opt.frames,
                opt.rounds, opt.seed);
    std::printf("%-38s %6s %9s %9s %9s %7s %7s\n", "backend", "N", "raw", "scene", "quads", "scene/r", "quads/r");
    struct Row {
        Backend backend;
        int threads;
        bool fullscreen;
        const char* key;
        const char* label;
    };
    const Row rows[] = {
        {Backend::SoftwareOffscreen, 1, false, "software", "software, off-screen, 1 band"},
        {Backend::SoftwareOffscreen, 0, false, "software", "software, off-screen, bands"},
        {Backend::WindowGl, 0, false, "gl", backendName(Backend::WindowGl)},
        {Backend::WindowSoftware, 0, false, "sdl-software", backendName(Backend::WindowSoftware)},
        {Backend::WindowEngineSoftware, 0, false, "window-software", backendName(Backend::WindowEngineSoftware)},
        {Backend::WindowEngineSoftware, 0, true, "window-software", "SDL window, engine software, fullscreen"},
    };
    for (int n : opt.counts) {
        for (const Row& row : rows) {
            if (!opt.only.empty() && opt.only != row.key) continue;
            if (row.backend != Backend::SoftwareOffscreen && !display) {
                std::printf("%-38s %6d  skipped: no display (%s)\n", row.label, n, noDisplay.c_str());
                continue;
            }
            runBackend(row.backend, row.threads, row.fullscreen, row.label, n, opt);
        }
    }
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
