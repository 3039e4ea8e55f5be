// Start-up costs: building each front screen from loaded packs, and a whole first start (splash,
// language choice, opening, menu) on the virtual clock, with and without drawing each frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "app/HostBridge.h"
#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "game_world.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/renderer.h"
#include "lantern/stage.h"
#include "persist/ZuvoUserData.h"
#include "scenes/front/SceneBahasa.h"
#include "scenes/front/SceneLoading.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSplash.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Must succeed before a stage or AppDelegate is made, as it points the game at the assets and at a
// writable folder under the system's temporary directory. False means the splash's plist was not
// found, and the caller skips.
bool prepare() {
    lantern::setLogToStderr(false);
    if (!bench::haveAssets("tpack/SceneSplash.plist")) return false;
    bench::useAssetsAndFolder((std::filesystem::temp_directory_path() / "tk-bench-startup").string());
    return true;
}

// Runs one game from launch until the main menu is up; picks English on the language choice.
void firstStart(lantern::Stage& stage, lantern::Renderer* renderer) {
    // Runs before launch so that records saved by an earlier iteration don't carry over into this
    // one.
    lantern::files::removeFile(lantern::files::writablePath() + "store.dat");
    AppDelegate app;
    app.didFinishLaunching();
    auto scene = [&] {
        lantern::Node* m = stage.mainLayer();
        return m ? m->typeName() : std::string();
    };
    // The cap is 2400 frames, 40 seconds of virtual time, so a start that never reaches the menu
    // still ends.
    for (int f = 0; f < 60 * 40 && scene() != "SceneMenu"; ++f) {
        stage.frame(kFrame);
        if (renderer) stage.draw(*renderer);
        // Tries the button once per 60 frames, so a press passed over while the screen is frozen
        // is tried again a virtual second later.
        if (scene() == "SceneBahasa" && f % 60 == 0) {
            auto* b = dynamic_cast<SceneBahasa*>(stage.mainLayer());
            if (b && !b->isFrozen()) b->ButtonBahasaCb(b->englishButton());
        }
    }
}

void BM_FirstStart(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no asset tree");
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        lantern::Stage stage({1024, 768});
        // Without drawing the pointer is null, which makes firstStart skip stage.draw. Making the
        // stage and renderer is part of the measured time.
        auto renderer = draw ? lantern::createSoftwareRenderer(stage.visibleSize(), stage.pixelsPerPoint()) : nullptr;
        firstStart(stage, renderer.get());
        benchmark::DoNotOptimize(stage.frameCount());
    }
}
BENCHMARK(BM_FirstStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

template <lantern::ScenePtr (*Make)()>
void BM_BuildScreen(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no asset tree");
    lantern::Stage stage({1024, 768});
    AppDelegate app;
    app.didFinishLaunching();
    // These 600 frames, 10 virtual seconds, run before the timed loop, so pack loading is not
    // measured.
    for (int f = 0; f < 60 * 10; ++f) stage.frame(kFrame);  // the splash loads every pack
    for (auto _ : state) {
        // The scene is never given to the stage; its pointer is released at the end of each
        // iteration, inside the timing.
        auto scene = Make();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_BuildScreen<&SceneSplash::scene>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildScreen<&SceneBahasa::scene>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildScreen<&SceneLoading::scene>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildScreen<&SceneMenu::scene>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
