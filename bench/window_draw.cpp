// Frames of 10 000 textured 64x64 quads through the SDL window renderer: beginFrame, the quads
// (spread over 1024x768, a quarter turned, a third half-transparent, a tenth additive), endFrame.
// Needs a display: run as `xvfb-run -a bench_window_draw`; skips without one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lantern/log.h"
#include "lantern/window.h"

namespace {

using namespace lantern;

constexpr int kQuads = 10000;

// A soft disc with a coloured rim, so blending and filtering have real work to do.
Texture makeTexture(uint8_t hue) {
    Image image;
    image.width = 64;
    image.height = 64;
    image.pixels.resize(size_t{64} * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 32.0f;
            uint8_t* p = &image.pixels[size_t(y * 64 + x) * 4];
            p[0] = uint8_t(255 - hue);
            p[1] = uint8_t(d * 255.0f > 255 ? 255 : d * 255.0f);
            p[2] = hue;
            p[3] = uint8_t(d >= 1 ? 0 : (1 - d * d) * 255.0f);
        }
    }
    return Texture(std::move(image), "bench");
}

struct Quad {
    Vertex corners[4];
    BlendMode blend;
};

std::vector<Quad> makeQuads(float side) {
    std::vector<Quad> quads;
    quads.reserve(kQuads);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < kQuads; ++i) {
        Vec2 centre{next() * 1024.0f, next() * 768.0f};
        float angle = i % 4 == 0 ? next() * 6.2831853f : 0.0f;
        uint8_t alpha = i % 3 == 0 ? 128 : 255;
        float c = std::cos(angle) * side / 2, s = std::sin(angle) * side / 2;
        // Corner offsets bottom-left, bottom-right, top-right, top-left, turned by angle.
        const Vec2 offsets[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const Vec2 uvs[4] = {{0, 64}, {64, 64}, {64, 0}, {0, 0}};
        Quad q;
        for (int k = 0; k < 4; ++k) q.corners[k] = {centre + offsets[k], uvs[k], {255, 255, 255, alpha}};
        q.blend = i % 10 == 0 ? BlendMode::Additive : BlendMode::Normal;
        quads.push_back(q);
    }
    return quads;
}

// range(0): how many textures the quads cycle through (2 breaks every batch);
// range(1): 1 forces SDL's software renderer; range(2): the quads' side in points (64, or 2 to
// leave little but the per-quad cost).
std::unique_ptr<Window> openWindow(const char* title) {
    WindowConfig config;
    config.title = title;
    config.backend = WindowBackend::Accelerated;  // this measures SDL's renderers
    return Window::open(config);
}

// One window stays open for the whole run: an X server resets when its last client leaves
// and refuses new ones for a moment, which would fail the next case's window.
Window* defaultWindow() {
    static std::unique_ptr<Window> window = openWindow("bench-window-draw");
    return window.get();
}

void BM_WindowDraw(benchmark::State& state) {
    setLogToStderr(false);
    Window* window = defaultWindow();
    std::unique_ptr<Window> softwareWindow;
    if (window && state.range(1) != 0) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        softwareWindow = openWindow("bench-window-draw-software");
        unsetenv("SDL_RENDER_DRIVER");
        window = softwareWindow.get();
    }
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    Renderer& renderer = window->renderer();
    const Texture textures[2] = {makeTexture(40), makeTexture(200)};
    const int textureCount = int(state.range(0));
    const std::vector<Quad> quads = makeQuads(float(state.range(2)));
    WindowEvents ignore;

    for (auto _ : state) {
        renderer.beginFrame({20, 30, 40, 255});
        for (int i = 0; i < kQuads; ++i) {
            renderer.drawQuad(&textures[i % textureCount], quads[size_t(i)].corners, quads[size_t(i)].blend);
        }
        renderer.endFrame();
        window->pollEvents(ignore);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WindowDraw)
    ->ArgNames({"textures", "software", "side"})
    ->Args({1, 0, 64})
    ->Args({2, 0, 64})
    ->Args({1, 1, 64})
    ->Args({1, 0, 2})
    ->Args({2, 0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
