// A measuring run of the menu under a hostile cross-promotion feed: 30 units, 26 of them pointing
// at a 73 KB PNG of 4096 x 4096 pixels (a "picture bomb"), the four side-bar icons at 200 x 200
// (larger than the 130-point bar; icon_ads1 last, as the feed's slot 0 keeps only the last of the
// units past its 25 slots). From the launch through the menu it reports the longest frame (update
// and software drawing), resident memory, which pictures were taken in, and saves a screenshot of
// the menu with its side bar. --no-feed: the same run without a server, for comparison.
// Not a Google Benchmark: one run, one report.
//   bench_promo_bombs [--no-feed] [SCREENSHOT.png]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/AppDelegate.h"
#include "app/HostBridge.h"
#include "game_world.h"
#include "lantern/downloads.h"
#include "lantern/image.h"
#include "lantern/log.h"
#include "lantern/renderer.h"
#include "lantern/stage.h"
#include "loopback_http.h"
#include "promo/ZuvoCrossAds.h"
#include "promo/ZuvoCrossAdsSide.h"
#include "scenes/front/SceneMenu.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kUnits = 30;
constexpr int kBombSide = 4096;
constexpr int kIconSide = 200;

double memoryMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::stod(line.substr(n + 1)) / 1024.0;
    return 0;
}

// A square of one colour with a white frame a tenth of its side wide, so its edges show.
std::string pngOf(int side, lantern::Color4B colour, const std::string& dir) {
    const std::string path = dir + "/picture-" + std::to_string(side) + ".png";
    lantern::Image image(side, side, {255, 255, 255, 255});
    for (int y = side / 10; y < side - side / 10; ++y)
        for (int x = side / 10; x < side - side / 10; ++x) image.set(x, y, colour);
    lantern::savePng(image, path);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Units 1 to 3 and 29 are the side bar's icons, the others bombs.
bool isIcon(int i) { return (i >= 1 && i <= 3) || i == kUnits - 1; }
std::string unitName(int i) {
    if (i == kUnits - 1) return ZuvoCrossAdsSide::kUnits[0];
    return isIcon(i) ? ZuvoCrossAdsSide::kUnits[size_t(i)] : "bomb" + std::to_string(i);
}

class BenchHost : public HostBridge {
public:
    std::string packageName() override { return "bench.package"; }
    CalendarDate today() override { return {1, 5, 2026}; }
    void startFailed(const std::string& message) override {
        std::fprintf(stderr, "start failed: %s\n", message.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!bench::haveAssets("tpack/SceneSplash.plist")) {
        std::fprintf(stderr, "no asset tree at %s\n", TK_ASSETS_DIR);
        return 1;
    }
    bool feed = true;
    std::string shot = "promo_side_bar_oversized.png";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-feed")) feed = false;
        else shot = argv[i];
    }
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tk-bench-bombs-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/site");
    const std::string bomb = pngOf(kBombSide, {200, 40, 40, 255}, dir + "/site");
    const std::string icon = pngOf(kIconSide, {60, 150, 230, 255}, dir + "/site");

    std::string base;  // the site's own address, for the feed's picture addresses
    testing_support::LoopbackHttp server([&](const std::string& path, int) {
        testing_support::HttpReply r;
        if (path == "/cross/v2/ads_request/bench.package/android") {
            std::string ads;
            for (int i = 0; i < kUnits; ++i) {
                ads += std::string(i ? "," : "") + "{\"id_unit\":" + std::to_string(100 + i) + ",\"name_unit\":\"" +
                       unitName(i) + "\",\"url_image\":\"" + base + "/img/" + (isIcon(i) ? "icon" : "bomb") + ".png\"}";
            }
            r.body = "{\"ads\":[" + ads + "]}";
        } else if (path == "/img/bomb.png") {
            r.body = bomb;
        } else if (path == "/img/icon.png") {
            r.body = icon;
        } else {
            r.body = "ok";
        }
        return r;
    });
    base = server.base();

    lantern::setLogToStderr(false);
    const double rssBefore = memoryMiB("VmRSS");
    double longest = 0;
    int frames = 0;
    {
        lantern::Stage stage{{1024, 768}};
        bench::useAssetsAndFolder(dir + "/data");
        HostBridge::install(std::make_unique<BenchHost>());
        ZuvoCrossAds::setServer(feed ? server.base() : "");
        AppDelegate app;
        auto renderer = lantern::createSoftwareRenderer(stage.visibleSize(), 1);
        const auto frame = [&] {
            const auto t = Clock::now();
            stage.frame(kFrame);
            stage.draw(*renderer);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            ++frames;
        };
        app.didFinishLaunching();                  // asks for the feed
        for (int i = 0; i < 8 * 60; ++i) frame();  // the splash while the feed and its pictures arrive
        lantern::Downloads::shared().waitIdle(20);
        ZuvoCrossAds::waitForDecodes(20);
        stage.replaceScene(SceneMenu::scene());
        for (int i = 0; i < 4 * 60; ++i) frame();
        int shown = 0;
        for (int i = 0; i < kUnits; ++i) shown += ZuvoCrossAds::isLoaded(unitName(i)) ? 1 : 0;
        lantern::savePng(renderer->readPixels(), shot);
        if (feed) {
            std::printf("promo picture bombs: %d units (%d of %dx%d px, %d KB each; 4 icons of %dx%d)\n", kUnits,
                        kUnits - 4, kBombSide, kBombSide, int(bomb.size() / 1024), kIconSide, kIconSide);
        } else {
            std::printf("no promotion server (for comparison)\n");
        }
        std::printf("  frames %d, longest %.1f ms (update and software drawing)\n", frames, longest);
        std::printf("  pictures taken in %d, not shown %d\n", shown, kUnits - shown);
        std::printf("  resident memory %.0f MiB before, %.0f MiB after, peak %.0f MiB\n", rssBefore, memoryMiB("VmRSS"),
                    memoryMiB("VmHWM"));
        std::printf("  screenshot %s\n", shot.c_str());
        ZuvoCrossAds::reset();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
