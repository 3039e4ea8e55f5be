// The window's software presentation on a real (virtual) X display: what the X server shows in
// the window is the headless software renderer's picture, letterboxed with black bars at any
// window size, shown again when uncovered in the background; and it loads no GL driver.
// Run under xvfb-run; every test skips when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "lantern/log.h"
#include "lantern/screenshot.h"
#include "lantern/window.h"
#include "window_draw_support.h"
#include "window_recorder.h"
#include "window_xvfb_harness.h"
#include "x_window_pixels.h"

namespace lantern {
namespace {

using namespace lantern::testing;

// A 1024 x 768 screen in a 768 x 576 window.
std::unique_ptr<Window> openWindow(const std::string& title, WindowBackend backend) {
    WindowConfig config;
    config.title = title;
    config.frameZoom = 0.75f;
    config.backend = backend;
    // Each caller tests the result for null before using it.
    return Window::open(config);
}

std::unique_ptr<Window> openSoftware(const std::string& title) { return openWindow(title, WindowBackend::Software); }

// One frame of what the renderer does: plain, textured and scaled, turned, translucent, additive,
// clipped, and an off-screen surface drawn as a quad.
void drawScene(Renderer& r, const Texture& four, Texture& surface) {
    r.beginFrame(kClear);
    quad(r, nullptr, {100, 100, 200, 150}, kRed);
    quad(r, &four, {400, 400, 200, 200}, kWhite);
    const Vertex diamond[4] = {
        {{512, 84}, {}, kBlue}, {{612, 184}, {}, kGreen}, {{512, 284}, {}, kBlue}, {{412, 184}, {}, kWhite}};
    r.drawQuad(nullptr, diamond, BlendMode::Normal);
    // This translucent white covers the whole screen, so it lightens what was drawn before it and
    // leaves the later quads alone. Moving it changes the picture.
    quad(r, nullptr, {0, 0, 1024, 768}, {255, 255, 255, 64});
    quad(r, &four, {650, 100, 150, 150}, kWhite, BlendMode::Additive);
    r.setClip({50, 500, 150, 100});
    // The quad is larger than the clip on every side, so just the clip's 150 x 100 points turn
    // green.
    quad(r, nullptr, {0, 400, 400, 300}, kGreen);
    r.clearClip();
    EXPECT_TRUE(r.beginSurface(surface, {64, 64}, true));
    // The quad covers 8 to 56 of the surface's 64 pixels and its colours meet at 32, so pixel (40,
    // 20) lies in the green top-right quarter. ShowsTheHeadlessRenderersPicture reads that pixel
    // back.
    quad(r, &four, {8, 8, 48, 48}, kWhite);
    r.endSurface();
    quad(r, &surface, {800, 500, 128, 128}, kWhite);
    r.endFrame();
}

// The image has the same 64 x 64 size that drawScene passes to beginSurface.
std::shared_ptr<Texture> newSurface() { return std::make_shared<Texture>(Image(64, 64), "surface"); }

// The same frame drawn by the headless software renderer at the window's pixels per point.
Image headlessPicture(Size logical, float pixelsPerPoint) {
    // The reference uses its own renderer, texture and surface, so nothing is shared with the
    // window under test. At 0.75 pixels per point a 1024 x 768 screen gives a 768 x 576 picture.
    auto r = createSoftwareRenderer(logical, pixelsPerPoint);
    const Texture four = fourColours();
    drawScene(*r, four, *newSurface());
    return r->readPixels();
}

::testing::AssertionResult samePixels(const Image& got, const Image& want) {
    // Sizes are compared first because the loop below reads both images with the same coordinates.
    if (got.width != want.width || got.height != want.height) {
        return ::testing::AssertionFailure()
               << got.width << "x" << got.height << ", want " << want.width << "x" << want.height;
    }
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            if (got.at(x, y) != want.at(x, y)) {
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << describe(got.at(x, y))
                                                     << ", want " << describe(want.at(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The shown window holds picture at (left, top), black around it.
::testing::AssertionResult showsLetterboxed(const Image& shown, const Image& picture, int left, int top) {
    // Without this test an empty image would pass, as the loops would have no pixel to compare.
    if (shown.empty()) return ::testing::AssertionFailure() << "nothing read from the X server";
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // With left = 100, window column 100 is picture column 0, and column 99 gives -1,
            // which is a bar.
            const int px = x - left, py = y - top;
            const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
            Color4B want = inside ? picture.at(px, py) : Color4B{0, 0, 0, 255};
            // The comparison is for an opaque window, so the picture's own alpha is set aside.
            want.a = 255;
            if (shown.at(x, y) != want) {
                return ::testing::AssertionFailure()
                       << (inside ? "picture" : "bar") << " pixel " << x << "," << y << " shows "
                       << describe(shown.at(x, y)) << ", want " << describe(want);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class SoftwarePresentation : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running.
        if (!haveDisplay()) GTEST_SKIP() << "no display";
        setLogToStderr(true);
    }
    // Built with the fixture, so before SetUp has looked for a display.
    XClient x_;
};

TEST_F(SoftwarePresentation, ShowsTheHeadlessRenderersPicture) {
    auto window = openSoftware(uniqueTitle("software-same"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rendererName(), "engine software");
    Renderer& r = window->renderer();
    EXPECT_FLOAT_EQ(r.pixelsPerPoint(), 0.75f);
    const Texture four = fourColours();
    auto surface = newSurface();
    drawScene(r, four, *surface);
    const Image want = headlessPicture(r.logicalSize(), 0.75f);
    EXPECT_TRUE(samePixels(r.readPixels(), want));
    // The window has the same 4:3 shape as the logical screen, so there are no bars and the
    // picture starts at (0, 0).
    EXPECT_TRUE(showsLetterboxed(x_.shown(window->nativeHandle()), want, 0, 0));
    // The surface's texture holds its pixels, as in the software renderer.
    EXPECT_EQ(surface->surfacePixels().at(40, 20), kGreen);

    const std::string path = std::filesystem::temp_directory_path() / (uniqueTitle("software-shot") + ".png");
    ASSERT_TRUE(saveFrameScreenshot(r, path));
    EXPECT_TRUE(samePixels(loadImageFile(path), want));
    std::filesystem::remove(path);
}

struct SizeCase {
    const char* what;
    // xdotool looks the window up by its title, while the fullscreen case works on the Window
    // itself.
    std::function<bool(Window&, const std::string& title)> change;
    Size window;
    int left, top, width, height;  // the picture in the window
};

TEST_F(SoftwarePresentation, ARebuiltFrameFillsTheLetterboxAtAnySize) {
    if (!haveXdotool()) GTEST_SKIP() << "no xdotool";
    // The picture sizes follow from the smaller ratio of window to logical screen. 640x600 gives
    // 640 / 1024 = 0.625, so 640 x 480 with (600 - 480) / 2 = 60 above. 1280x1024 gives 1.25, so
    // 1280 x 960 with 32 above.
    const SizeCase cases[] = {
        {"a 16:9 window",
         [](Window&, const std::string& title) {
             return xdotoolOn(title, {"windowsize", "%1", "1000", "600"});
         },
         {1000, 600},
         100,
         0,
         800,
         600},
        {"a tall window",
         [](Window&, const std::string& title) {
             return xdotoolOn(title, {"windowsize", "%1", "640", "600"});
         },
         {640, 600},
         0,
         60,
         640,
         480},
        {"fullscreen on the 1280 x 1024 screen",
         [](Window& w, const std::string&) {
             w.toggleFullscreen();
             return true;
         },
         {1280, 1024},
         0,
         32,
         1280,
         960},
    };
    for (const auto& c : cases) {
        const std::string title = uniqueTitle("software-size");
        // The title is the same in every row, so the window must be gone before the next turn
        // opens another; it is released at the end of each turn.
        auto window = openSoftware(title);
        ASSERT_TRUE(window);
        Renderer& r = window->renderer();
        const Texture four = fourColours();
        drawScene(r, four, *newSurface());  // a frame at the first size
        ASSERT_TRUE(c.change(*window, title)) << c.what;
        EventRecorder events;
        // The resize goes through the X server and arrives as an event some time later, so the
        // test polls until the window reports the new size.
        ASSERT_TRUE(pumpUntil(*window, events, [&] { return window->windowSize() == c.window; })) << c.what;

        // The checks below need a frame drawn after the resize; the earlier one was made for 768 x
        // 576.
        drawScene(r, four, *newSurface());
        const float ppp = float(c.height) / 768;
        EXPECT_FLOAT_EQ(r.pixelsPerPoint(), ppp) << c.what;
        const Image want = headlessPicture(r.logicalSize(), ppp);
        EXPECT_EQ(want.width, c.width) << c.what;
        EXPECT_TRUE(samePixels(r.readPixels(), want)) << c.what;
        EXPECT_TRUE(showsLetterboxed(x_.shown(window->nativeHandle()), want, c.left, c.top)) << c.what;
    }
}

TEST_F(SoftwarePresentation, AnUncoveredWindowInTheBackgroundShowsTheLastPictureAgain) {
    auto window = openSoftware(uniqueTitle("software-repaint"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(x_.connected());
    const Texture four = fourColours();
    drawScene(window->renderer(), four, *newSurface());
    const Image want = headlessPicture(window->logicalSize(), 0.75f);

    auto push = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    EventRecorder events;
    // An opening focus event left in the queue would be handled after the pushed ones and could
    // bring the window back to the foreground.
    window->pollEvents(events);  // what the window itself reported on opening (its focus) first
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_MINIMIZED);
    window->pollEvents(events);
    ASSERT_TRUE(window->inBackground());

    // Another client paints over the window, then the server reports it uncovered.
    const unsigned long id = window->nativeHandle();
    x_.paintOver(id, 0x00ff00);
    // Proves that the paint reached the screen, so that the later change at this pixel means a
    // repaint. The scene itself has no green at (10, 10).
    EXPECT_EQ(x_.shown(id).at(10, 10), kGreen);
    x_.uncover(id);
    // Nothing is drawn after the window is covered, so the picture has to come from what the
    // window kept. Polling gives it the chance to handle the server's report.
    EXPECT_TRUE(pumpUntil(*window, events, [&] { return x_.shown(id).at(10, 10) != kGreen; }));
    EXPECT_TRUE(showsLetterboxed(x_.shown(id), want, 0, 0));
}

bool mapsAGlDriver() {
    // This Linux file lists what is mapped into the process, which includes libraries loaded at
    // run time by other libraries.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* lib : {"libLLVM", "_dri.so", "libGLX", "libGL.so", "libEGL"}) {
            if (line.find(lib) != std::string::npos) {
                // The printed line names the library that made the test fail.
                std::fprintf(stderr, "mapped: %s\n", line.c_str());
                return true;
            }
        }
    }
    return false;
}

// Its own ctest entry: nothing else may have loaded a GL driver into this process before.
TEST(SoftwarePresentationAlone, DrawsWithoutLoadingAGlDriver) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    setLogToStderr(true);
    // A driver that was already mapped would make the check at the end meaningless, so the test
    // stops here.
    ASSERT_FALSE(mapsAGlDriver()) << "a GL driver was there before the window";
    auto window = openSoftware(uniqueTitle("software-no-gl"));
    ASSERT_TRUE(window);
    const Texture four = fourColours();
    drawScene(window->renderer(), four, *newSurface());
    EventRecorder events;
    // Event handling is part of what must not load a driver, so the second look comes after a
    // poll.
    window->pollEvents(events);
    EXPECT_FALSE(mapsAGlDriver());
}

TEST(SoftwarePresentationAlone, AnAcceleratedRendererThatCannotBeMadeFallsBackToIt) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    // In a child, whose GL libraries cannot be found.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // These settings change the child's environment alone; the parent and its later tests keep
        // theirs.
        setenv("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1", 1);
        setenv("SDL_VIDEO_GL_DRIVER", "/nonexistent/libGL.so.1", 1);
        setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
        // A driver named in the caller's environment could otherwise steer which renderer SDL
        // makes.
        unsetenv("SDL_RENDER_DRIVER");
        auto window = openWindow(uniqueTitle("software-fallback"), WindowBackend::Accelerated);
        if (!window) _exit(2);
        if (window->rendererName() != "engine software") _exit(3);
        const Texture four = fourColours();
        drawScene(window->renderer(), four, *newSurface());
        const bool same = samePixels(window->renderer().readPixels(), headlessPicture(window->logicalSize(), 0.75f));
        // The child leaves through _exit on each path, so it does not return into the test runner
        // and run the remaining tests a second time. Its exit code is the one result the parent
        // reads.
        _exit(same ? 0 : 4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only after a normal exit, so a child killed by a signal fails
    // here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no window, 3: another backend, 4: a wrong picture";
}

}  // namespace
}  // namespace lantern
