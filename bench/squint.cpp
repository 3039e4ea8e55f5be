// Cost of one frame of the squint screens, update and off-screen drawing: the examination with
// the torch held over both eyes (the pupil tick narrowing them), and the focus test with a tilt
// sample every frame while its snap sparkle burns.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("squint", 5, 4) {}
};

void BM_ExaminationTorchFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    bench::torchOverBothEyesFrames<SceneJuling1HalamanUtama>(state, w, state.range(0) != 0);
}
BENCHMARK(BM_ExaminationTorchFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_FocusTestTiltFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneJuling3TesFokus::scene());
    w.frame(false);
    auto* test = dynamic_cast<SceneJuling3TesFokus*>(w.stage.mainLayer());
    int n = 0;
    for (auto _ : state) {
        // Rock the left object across its point; a sparkle every 30 frames keeps particles alive.
        const double ay = (n / 20) % 2 ? -0.2 : 0.2;
        w.stage.acceleration(0, ay, 0);
        if (++n % 30 == 0) test->showParticle();
        w.frame(draw);
        if (!test->leftActive()) {
            state.PauseTiming();
            w.stage.replaceScene(SceneJuling3TesFokus::scene());
            w.frame(false);
            test = dynamic_cast<SceneJuling3TesFokus*>(w.stage.mainLayer());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FocusTestTiltFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
