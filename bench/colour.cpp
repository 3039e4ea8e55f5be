// Cost of one frame of the colour plate tracing with a long ink trail: a finger moving 10 points a
// frame round and round the plate, each move stamping ten brush dabs into the ink surface, with and
// without drawing the frame. The trail is never wiped, so a frame's cost must not grow with it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game_world.h"
#include "lantern/render_surface.h"
#include "lantern/sprite.h"
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("mild", 5, 3) {}
};

void BM_PlateTracingFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneRabunRingan5TesWarnaA::scene());
    for (int i = 0; i < 60; ++i) w.frame(false);
    auto* plates = dynamic_cast<SceneRabunRingan5TesWarnaA*>(w.stage.mainLayer());
    const lantern::Vec2 centre = plates->plateSprite()->position();
    // A circle of radius 120 inside the plate, far from the checkpoints' order: never completed.
    constexpr float kRadius = 120, kStep = 10;
    float angle = 0;
    auto point = [&] { return centre + lantern::Vec2{kRadius * std::cos(angle), kRadius * std::sin(angle)}; };
    w.stage.touchDown(point());
    w.frame(draw);
    size_t moves = 0;
    for (auto _ : state) {
        angle += kStep / kRadius;
        w.stage.touchMove(point());
        w.frame(draw);
        ++moves;
    }
    state.counters["dabs"] = double(plates->ink()->stampCount());
    state.counters["moves"] = double(moves);
}
BENCHMARK(BM_PlateTracingFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
