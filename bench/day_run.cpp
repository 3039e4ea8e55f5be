// A measuring run of the whole game as the window program starts it: the first frame after start,
// the longest frame of the splash, and resident memory over a day of visits (roster card, history
// card, treatment scene, Home back to the roster). Not a Google Benchmark: one run, one report.
//   bench_day_run [--headless] [--low-device] [--visits N] [--renderer auto|gl|software]
//   (TK_DAY_VERBOSE=1 lists the long frames)
// In a window it needs a display (`xvfb-run -a -s "-screen 0 1280x1024x24" bench_day_run`); pin it
// with `taskset -c 0,1` to measure as the figures were.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/HostBridge.h"
#include "game_world.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/memory.h"
#include "lantern/renderer.h"
#include "lantern/stage.h"
#include "lantern/window.h"
#include "layout/RosterLayout.h"
#include "options.h"
#include "scenes/front/SceneBahasa.h"

namespace {

using Clock = std::chrono::steady_clock;
// Dynamic initialisation runs before main, so the first-frame figure also covers option parsing,
// opening the window or software renderer, and the launch itself.
const Clock::time_point kProcessStart = Clock::now();  // as early as static start-up allows

// Fractional milliseconds on a steady clock, so a change of the system time during the run cannot
// distort a figure.
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// VmRSS or VmHWM of this process in MiB.
double memoryMiB(const char* field) {
    // A matching line reads like "VmRSS:   262144 kB". Skipping the field name and its colon
    // leaves the number; stod passes over the blanks before it and stops at the unit. 262144 /
    // 1024 gives 256 MiB. A field that is not found gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, n, field) == 0) return std::stod(line.substr(n + 1)) / 1024.0;
    }
    return 0;
}

// Stands in for the platform side. The date is fixed so that the day of the run cannot change what
// the game does, and the capability code follows --low-device.
class BenchHost : public HostBridge {
public:
    explicit BenchHost(bool low) : low_(low) {}
    int deviceCapabilityCode() override { return low_ ? 1 : 0; }
    CalendarDate today() override { return {1, 5, 2026}; }
    void startFailed(const std::string& message) override {
        std::fprintf(stderr, "start failed: %s\n", message.c_str());
    }

private:
    bool low_;
};

struct Options {
    bool headless = false;
    bool low = false;
    int visits = 6;
    lantern::WindowBackend renderer = lantern::WindowBackend::Auto;
};

class Run {
public:
    Run(const Options& o, lantern::Stage& stage, lantern::Renderer& renderer)
        : o_(o), stage_(stage), renderer_(renderer) {}

    // An empty string means the stage has no main layer. untilNot and the splash loop in main both
    // treat that as "not there yet", not as a scene of its own.
    std::string scene() const {
        lantern::Node* m = stage_.mainLayer();
        return m ? m->typeName() : std::string();
    }
    // One frame as the window loop runs it: real time paced in a window, 1/60 s headless.
    double frame() {
        const auto start = Clock::now();
        stage_.frame(1.0f / 60);
        lantern::SoundEngine::shared().update();
        stage_.draw(renderer_);
        // Taken before the pacing sleep, so the returned time is the work of the frame alone:
        // update, sound and drawing.
        const double ms = msSince(start);
        if (!o_.headless) {
            // Sleeps away what is left of the frame's 16.7 ms: after 5 ms of work, about 11.7 ms.
            // A frame that overran gets no sleep, and the lost time is not made up later.
            const double rest = 1000.0 / 60 - ms;
            if (rest > 0) usleep(useconds_t(rest * 1000));
        }
        return ms;
    }
    // Seconds here are game time, counted in frames: 2.5 means 150 calls of frame(). Headless,
    // they go by as fast as the frames can be computed.
    void wait(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame();
    }
    // Looks before each frame, so it runs none when the scene is already up. The check after the
    // loop catches a change made by the very last frame.
    bool until(const std::string& name, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (scene() == name) return true;
            frame();
        }
        return scene() == name;
    }
    bool untilNot(const std::string& name, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            // The gap without a main layer does not count as having left; only another named scene
            // does.
            if (scene() != name && !scene().empty()) return true;
            frame();
        }
        return false;
    }
    void tap(lantern::Vec2 designPoint) {
        // Taps are given in the 1024-wide design area, which sits centred in a wider view. With
        // 1224 visible points the margin is 100, and x = 461 is touched at 561.
        const float margin = (stage_.visibleSize().width - 1024) / 2;
        lantern::Vec2 p{designPoint.x + margin, designPoint.y};
        stage_.touchDown(p);
        // A frame between press and release lets the game update with the finger down, and the one
        // after lets it act on the release before the caller looks at the scene.
        frame();
        stage_.touchUp(p);
        frame();
    }

private:
    // Borrowed, not owned: main declares all three before the Run, so they outlive it.
    const Options& o_;
    lantern::Stage& stage_;
    lantern::Renderer& renderer_;
};

}  // namespace

int main(int argc, char** argv) {
    lantern::returnLargeBuffersToSystem();  // as the program does
    Options o;
    std::optional<lantern::WindowBackend> named;
    for (int i = 1; i < argc; ++i) {
        // A flag whose value is missing falls through to the usage message. A visit count below 1,
        // or one that is not a number, becomes 1.
        if (!std::strcmp(argv[i], "--headless")) o.headless = true;
        else if (!std::strcmp(argv[i], "--low-device")) o.low = true;
        else if (!std::strcmp(argv[i], "--visits") && i + 1 < argc) o.visits = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc && (named = host::parseRenderer(argv[i + 1]))) {
            o.renderer = *named;
            // Steps over the renderer name only once it has parsed; an unknown name fails the
            // condition above and ends in the usage message.
            ++i;
        } else {
            std::fprintf(
                stderr,
                "usage: bench_day_run [--headless] [--low-device] [--visits N] [--renderer auto|gl|software]\n");
            return 2;
        }
    }
    if (!bench::haveAssets("tpack/SceneSplash.plist")) {
        std::fprintf(stderr, "no asset tree at %s\n", TK_ASSETS_DIR);
        return 1;
    }
    lantern::setLogToStderr(false);
    // The process id keeps runs side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tk-bench-day-" + std::to_string(::getpid()));
    bench::useAssetsAndFolder(dir.string());
    // Without a store the game behaves as on its first start, which is what brings up the language
    // choice handled below.
    lantern::files::removeFile(lantern::files::writablePath() + "store.dat");
    HostBridge::install(std::make_unique<BenchHost>(o.low));

    // The same order as the window program: window, sound, stage, launch.
    std::unique_ptr<lantern::Window> window;
    // Filled only in a headless run; otherwise the window supplies the renderer. Both owners are
    // declared before the stage and the Run, so they are destroyed after them.
    std::unique_ptr<lantern::Renderer> software;
    if (!o.headless) {
        lantern::WindowConfig config;
        config.title = "Tarvo Klinik";
        config.frameZoom = 0.75f;
        config.backend = o.renderer;
        window = lantern::Window::open(config);
        if (!window) {
            std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
            return 1;
        }
        // Replaces the recording engine that useAssetsAndFolder installed. A headless run keeps
        // that one and plays nothing.
        lantern::SoundEngine::setShared(
            lantern::openSoundEngineInBackground([] { return lantern::createMixerSoundEngine(); }));
    } else {
        software = lantern::createSoftwareRenderer({1024, 768});
    }
    lantern::Stage stage({1024, 768});
    stage.makeCurrent();
    lantern::Renderer& renderer = window ? window->renderer() : *software;
    Run run(o, stage, renderer);

    AppDelegate app;
    if (!app.didFinishLaunching()) return 1;
    run.frame();
    const double firstFrame = msSince(kProcessStart);

    double longestSplash = 0;
    int splashFrames = 0, over = 0;
    // An empty scene counts as splash, so the loop does not end before the first scene is up. The
    // frame already run above is not part of these figures.
    while (run.scene() == "SceneSplash" || run.scene().empty()) {
        const double ms = run.frame();
        longestSplash = std::max(longestSplash, ms);
        over += ms > 1000.0 / 60;
        if (ms > 1000.0 / 60 && std::getenv("TK_DAY_VERBOSE"))
            std::printf("  splash frame %d: %.1f ms\n", splashFrames, ms);
        // Gives up after about 20 s of game time, so a splash that never ends cannot hang the run.
        if (++splashFrames > 60 * 20) break;
    }
    // Read before the language choice and the menu, so that their memory stays out of the splash
    // figures.
    const double splashRss = memoryMiB("VmRSS");
    const double splashPeak = memoryMiB("VmHWM");
    // First start: the language choice, English.
    if (run.until("SceneBahasa", 5)) {
        run.wait(1.5);
        auto* b = dynamic_cast<SceneBahasa*>(stage.mainLayer());
        // Calls the button's handler directly, so no position on the screen has to be known.
        if (b) b->ButtonBahasaCb(b->englishButton());
    }
    // The result is not looked at here: the splash report is printed first, and the check after it
    // stops the run if the menu never came.
    run.until("SceneMenu", 15);
    run.wait(1);
    const std::string where = window ? "window (" + window->rendererName() + ")" : "headless";
    std::printf(
        "%s %s: first frame %.0f ms after start; splash: %d frames, longest %.1f ms, %d over 16.7 ms; "
        "RSS after the splash %.0f MiB (peak %.0f)\n",
        where.c_str(), o.low ? "low-end" : "full set", firstFrame, splashFrames, longestSplash, over, splashRss,
        splashPeak);
    if (run.scene() != "SceneMenu") {
        std::printf("no menu (%s); stopping\n", run.scene().c_str());
        return 1;
    }
    run.tap({461, 218});  // the play button, alone in its panel (no store server)
    double afterFirst = 0;
    for (int v = 0; v < o.visits; ++v) {
        // Leaving the loop early still reaches the clean-up of the folder at the end.
        if (!run.until("SceneDaftarPasien", 10)) break;
        run.wait(2.5);
        // Takes the first three roster slots in turn: six visits tap slots 0, 1, 2, 0, 1, 2.
        run.tap(kRosterRowSlots[size_t(v % 3)]);
        run.until("SceneRiwayatPasien", 2);
        // The history card moves on by itself; no tap is needed to reach the treatment.
        run.untilNot("SceneRiwayatPasien", 8);
        run.wait(5);
        // Must be read before the Home tap, which replaces the scene.
        const std::string treatment = run.scene();
        run.tap({61, 710});  // the corner Home
        run.until("SceneDaftarPasien", 5);
        run.wait(1);
        const double rss = memoryMiB("VmRSS");
        // The first visit is the baseline, so its one-off costs stay out of the growth figure.
        // With 200 MiB after visit 1 and 212 after visit 4, v is 3 and the line shows +4.0 MiB a
        // visit.
        if (v == 0) afterFirst = rss;
        std::printf("visit %d (%s): RSS %.0f MiB, peak %.0f MiB", v + 1, treatment.c_str(), rss, memoryMiB("VmHWM"));
        if (v > 0) std::printf("; %+.1f MiB a visit since the first", (rss - afterFirst) / v);
        std::printf("\n");
    }
    // With an error code, a folder that cannot be removed does not throw at the end of a finished
    // run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
