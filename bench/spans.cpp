// Memory-speed kernels against the machine's own memset and memcpy, in one run: the window copy
// of a finished frame (SDL_ConvertPixels RGBA -> XRGB as before, and the plain row copy of a BGRA
// frame) and a full-screen 50 % overlay (the plain-colour kernel, the general per-pixel path it
// replaced, and a 50 % texture drawn 1:1), at two screen sizes, on the calling thread only.
//
//   bench_spans [--rounds R]     (pin it: taskset -c 3 bench_spans)
//
// Each figure is the fastest of R rounds (other work on a shared machine only adds time), in ms
// per frame and as a multiple of memcpy of the frame's bytes (a pass that reads and writes every
// pixel once cannot beat that).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lantern/renderer.h"
#include "render/span_kernels.h"

namespace {

using namespace lantern;

double fastestMs(int rounds, const std::function<void()>& work) {
    work();  // first touch of the pages
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void quadOver(Renderer& r, float w, float h, const Texture* texture, Color4B color) {
    const Vertex q[4] = {
        {{0, 0}, {0, h}, color}, {{w, 0}, {w, h}, color}, {{w, h}, {w, 0}, color}, {{0, h}, {0, 0}, color}};
    r.drawQuad(texture, q, BlendMode::Normal);
}

void runSize(int w, int h, int rounds) {
    const size_t bytes = size_t(w) * size_t(h) * 4;
    std::vector<uint8_t> a(bytes, 7), b(bytes, 9);
    const double memsetMs = fastestMs(rounds, [&] { std::memset(a.data(), int(a[5]) + 1, bytes); });
    const double memcpyMs = fastestMs(rounds, [&] { std::memcpy(b.data(), a.data(), bytes); });

    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    const double convertMs = fastestMs(rounds, [&] {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, a.data(), w * 4, SDL_PIXELFORMAT_RGB888, window->pixels,
                          window->pitch);
    });
    const double copyMs = fastestMs(rounds, [&] {
        auto* to = static_cast<uint8_t*>(window->pixels);
        for (int y = 0; y < h; ++y)
            std::memcpy(to + size_t(y) * size_t(window->pitch), &a[size_t(y) * size_t(w) * 4], size_t(w) * 4);
    });
    SDL_FreeSurface(window);

    // The overlay kernel over opaque pixels, row by row as the renderer calls it.
    std::fill(a.begin(), a.end(), uint8_t(255));
    const int rgb[3] = {20, 40, 60};
    const double overlayMs = fastestMs(rounds, [&] {
        for (int y = 0; y < h; ++y) raster::overlaySpan(&a[size_t(y) * size_t(w) * 4], w, rgb, 128);
    });

    // Through the renderer, one thread: a frame with the overlay less a frame of the clear only.
    auto frameMs = [&](bool fastPaths, const Texture* texture, bool overlay, Color4B tint = {20, 40, 60, 255}) {
        SoftwareRendererOptions options;
        options.threads = 1;
        options.fastPaths = fastPaths;
        auto r = createSoftwareRenderer({float(w), float(h)}, 1.0f, options);
        return fastestMs(rounds, [&] {
            r->beginFrame({90, 90, 90, 255});
            if (overlay) quadOver(*r, float(w), float(h), texture, texture ? tint : Color4B{20, 40, 60, 128});
            r->endFrame();
        });
    };
    const auto half = std::make_shared<Texture>(Image(w, h, {200, 100, 50, 128}), "half");
    const double clearMs = frameMs(true, nullptr, false);
    const double plainMs = frameMs(true, nullptr, true) - clearMs;
    const double generalMs = frameMs(false, nullptr, true) - clearMs;
    const double texturedMs = frameMs(true, half.get(), true) - clearMs;
    const double untintedMs = frameMs(true, half.get(), true, {255, 255, 255, 255}) - clearMs;

    std::printf("%dx%d (%.1f MB a frame)\n", w, h, double(bytes) / (1 << 20));
    auto row = [&](const char* what, double ms) { std::printf("  %-52s %7.3f ms %6.2fx\n", what, ms, ms / memcpyMs); };
    row("memset of the frame", memsetMs);
    row("memcpy of the frame", memcpyMs);
    row("window copy before: SDL_ConvertPixels RGBA -> XRGB", convertMs);
    row("window copy now: rows of a BGRA frame, memcpy", copyMs);
    row("50 % overlay kernel over the frame", overlayMs);
    row("renderer: frame clear", clearMs);
    row("renderer: 50 % plain-colour quad (less the clear)", plainMs);
    row("renderer: the same by the general path (before)", generalMs);
    row("renderer: 50 % texture 1:1, tinted (less the clear)", texturedMs);
    row("renderer: 50 % texture 1:1, untinted (less the clear)", untintedMs);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds R]\n", argv[0]);
            return 2;
        }
    }
    std::printf("span kernels: %s; fastest of %d rounds; x: a multiple of memcpy of the frame\n",
                raster::spanKernelName(), rounds);
    runSize(1366, 768, rounds);
    runSize(1920, 1080, rounds);
    return 0;
}
