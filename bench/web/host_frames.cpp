// The desktop's side of the browser comparison (bench/web/web_bench.py): the game in a window,
// driven by a script to the frame to measure, then frames drawn back to back as the browser
// host's tk_bench_frames draws them (the game advanced by one interval, then drawn).
//   bench_host_frames ASSETS SCRIPT SEED FRAMES auto|software   (needs a display: xvfb-run)
// Prints "ms_per_frame N renderer NAME".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver.h"
#include "lantern/audio.h"
#include "lantern/stage.h"
#include "lantern/window.h"
#include "options.h"
#include "runtime.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: bench_host_frames ASSETS SCRIPT SEED FRAMES auto|software\n");
        return 2;
    }
    char folder[] = "/tmp/tk-host-frames-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    host::Options o;
    o.assetsDir = argv[1];
    o.seed = unsigned(std::strtoul(argv[3], nullptr, 10));
    o.headless = true;  // the script answers what a window would (videos, links)
    o.dataDir = folder;
    const int frames = std::atoi(argv[4]);
    lantern::WindowConfig config;
    config.backend =
        std::string(argv[5]) == "software" ? lantern::WindowBackend::Software : lantern::WindowBackend::Auto;
    auto window = lantern::Window::open(config);
    if (!window) return 1;
    host::Runtime rt(o);
    if (!rt.start(lantern::createRecordingSoundEngine())) return 1;
    host::ScriptDriver driver(rt);
    if (driver.runFile(argv[2]) != host::ScriptDriver::kPassed) return 1;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        rt.frame(host::Runtime::kFrameSeconds);
        rt.stage().draw(window->renderer());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("ms_per_frame %.3f renderer %s\n", ms / frames, window->rendererName().c_str());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
