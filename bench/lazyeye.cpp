// Cost of one frame of the lazy-eye screens, update and off-screen drawing: the examination with
// the torch held over both eyes under the lids, and the accuracy game with an icon dragged to
// and fro across both drop squares (a wrong fruit, so it never snaps) while a sparkle burns.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The lazy-eye screens' world: a fixed seed and patient, and a renderer for the drawn runs.
struct World : bench::GameWorld {
    std::unique_ptr<lantern::Renderer> renderer = lantern::createSoftwareRenderer({1024, 768});

    World() : GameWorld("lazyeye") {
        lantern::random::seed(5);
        CustomVar::IdPelanggan = 3;
        CustomVar::fromMenu = 1;
    }
    void frame(bool draw) {
        stage.frame(kFrame);
        if (draw) stage.draw(*renderer);
    }
};

void BM_ExaminationTorchUnderLidsFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(ScenemataMalas1HalamanUtama::scene());
    for (int i = 0; i < 40; ++i) w.frame(false);
    auto* exam = dynamic_cast<ScenemataMalas1HalamanUtama*>(w.stage.mainLayer());
    w.stage.touchDown(exam->torchIcon()->worldBoundingBox().center());
    w.frame(false);
    // The finger wobbles where the light reaches both eyes; the pupils keep being reset so the
    // tick keeps working.
    const lantern::Vec2 between = bench::torchOverBothEyes(exam->eyeA(), exam->eyeB());
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 7 ? -7 : dx + 1;
        w.stage.touchMove({between.x + dx, between.y});
        CustomVar::scalePupilKiri = CustomVar::scalePupilKanan = 1.15f;
        w.frame(draw);
    }
    w.stage.touchUp({between.x + dx, between.y});
}
BENCHMARK(BM_ExaminationTorchUnderLidsFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_AccuracyGameDragFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneMataMalasKetelitian::scene());
    for (int i = 0; i < 30; ++i) w.frame(false);
    auto* game = dynamic_cast<SceneMataMalasKetelitian*>(w.stage.mainLayer());
    int wrong = 0;
    while (wrong == game->leftAnswer() || wrong == game->rightAnswer()) ++wrong;
    w.stage.touchDown(game->icon(wrong)->worldBoundingBox().center());
    w.frame(false);
    int n = 0;
    for (auto _ : state) {
        // Left silhouette to right and back over 120 frames; a sparkle every 30 frames.
        const float t = float(n % 120) / 60;
        const float x = 313 + 421 * (t < 1 ? t : 2 - t);
        w.stage.touchMove({x, 400});
        if (++n % 30 == 0) game->showParticle();
        w.frame(draw);
    }
    w.stage.touchUp({313, 400});
}
BENCHMARK(BM_AccuracyGameDragFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
