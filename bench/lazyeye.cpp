// Cost of one frame of the lazy-eye screens, update and off-screen drawing: the examination with
// the torch held over both eyes under the lids, and the accuracy game with an icon dragged to
// and fro across both drop squares (a wrong fruit, so it never snaps) while a sparkle burns.
#include <benchmark/benchmark.h>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("lazyeye", 5, 3) {}
};

void BM_ExaminationTorchUnderLidsFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    bench::torchOverBothEyesFrames<ScenemataMalas1HalamanUtama>(state, w, state.range(0) != 0);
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
