// Main-menu costs: building it, an idle frame (title bounce, doctor breathing, rotating rings)
// with and without drawing, the exit dialog opened and closed, and a three-star reward.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "game_world.h"
#include "lantern/layer.h"
#include "lantern/log.h"
#include "lantern/renderer.h"
#include "lantern/scene.h"
#include "lantern/stage.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A launched game past its splash (every pack loaded), on a stage of its own.
struct Game {
    lantern::Stage stage{{1024, 768}};
    AppDelegate app;

    static bool haveAssets() { return bench::haveAssets("tpack/SceneSplash.plist"); }

    Game() {
        lantern::setLogToStderr(false);
        bench::useAssetsAndFolder((std::filesystem::temp_directory_path() / "tk-bench-menu").string());
        app.didFinishLaunching();
        run(10);
    }
    void run(float seconds) {
        for (int f = 0; f < int(seconds / kFrame); ++f) stage.frame(kFrame);
    }
    SceneMenu* openMenu() {
        stage.replaceScene(SceneMenu::scene());
        run(2);
        return dynamic_cast<SceneMenu*>(stage.mainLayer());
    }
};

void BM_MenuBuild(benchmark::State& state) {
    if (!Game::haveAssets()) return state.SkipWithError("no asset tree");
    Game game;
    for (auto _ : state) benchmark::DoNotOptimize(SceneMenu::scene().get());
}
BENCHMARK(BM_MenuBuild)->Unit(benchmark::kMicrosecond);

void BM_MenuIdleFrame(benchmark::State& state) {
    if (!Game::haveAssets()) return state.SkipWithError("no asset tree");
    Game game;
    game.openMenu();
    auto renderer = state.range(0) ? lantern::createSoftwareRenderer(game.stage.visibleSize(), 1) : nullptr;
    for (auto _ : state) {
        game.stage.frame(kFrame);
        if (renderer) game.stage.draw(*renderer);
    }
}
BENCHMARK(BM_MenuIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One exit dialog in and out through the back key: 1.2 s of game time.
void BM_ExitDialogRoundTrip(benchmark::State& state) {
    if (!Game::haveAssets()) return state.SkipWithError("no asset tree");
    Game game;
    SceneMenu* menu = game.openMenu();
    for (auto _ : state) {
        menu->showExit(true);
        game.run(0.6f);
        menu->showExit(false);
        game.run(0.6f);
    }
}
BENCHMARK(BM_ExitDialogRoundTrip)->Unit(benchmark::kMicrosecond);

// The three-star reward from the call until its overlay is gone, over a plain layer.
void BM_ThreeStarReward(benchmark::State& state) {
    if (!Game::haveAssets()) return state.SkipWithError("no asset tree");
    Game game;
    auto scene = lantern::Scene::create();
    lantern::Layer* layer = scene->add(lantern::Layer::create());
    game.stage.replaceScene(scene);
    game.run(0.5f);
    for (auto _ : state) {
        ZuvoGUI::showResultBintang(layer, 3);
        game.run(2.5f);
    }
}
BENCHMARK(BM_ThreeStarReward)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
