// Cost of one frame of the mild short-sight checks, update and off-screen drawing: the Snellen
// chart with a question's letters popping and answered over and over, and a vision check with a
// finger sliding across the three choices (the per-frame highlight test).
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h"
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisual.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("mild", 5, 3) {}
};

// A new chart with its cover already over the first eye.
SceneRabunRingan2KartuSnelen* startChart(World& w) {
    w.stage.replaceScene(SceneRabunRingan2KartuSnelen::scene());
    for (int i = 0; i < 40; ++i) w.frame(false);
    auto* chart = dynamic_cast<SceneRabunRingan2KartuSnelen*>(w.stage.mainLayer());
    const lantern::Vec2 cover = chart->cover()->worldBoundingBox().center();
    w.stage.touchDown(cover);
    w.frame(false);
    w.stage.touchMove(cover - lantern::Vec2{0, 400});
    w.stage.touchUp(cover - lantern::Vec2{0, 400});
    w.frame(false);
    return chart;
}

void BM_ChartQuestionFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    auto* chart = startChart(w);
    for (auto _ : state) {
        // Each question answered as soon as it can be: letters pop, the big letter jumps.
        if (chart->ready() && chart->markedLetter() >= 0) {
            const lantern::Vec2 at = chart->letters()[size_t(chart->markedLetter())]->worldBoundingBox().center();
            w.stage.touchDown(at);
            w.stage.touchUp(at);
        }
        w.frame(draw);
        if (chart->eye() == 1) {
            state.PauseTiming();
            chart = startChart(w);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ChartQuestionFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_VisionCheckSlideFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneRabunRingan3PeriksaVisual::sceneA());
    for (int i = 0; i < 120; ++i) w.frame(false);
    auto* check = dynamic_cast<SceneRabunRingan3PeriksaVisual*>(w.stage.mainLayer());
    const lantern::Vec2 top = check->choice(2)->worldBoundingBox().center();
    const lantern::Vec2 bottom = check->choice(0)->worldBoundingBox().center();
    w.stage.touchDown(bottom);
    w.frame(false);
    float t = 0;
    for (auto _ : state) {
        t = t >= 1 ? 0 : t + 0.02f;
        w.stage.touchMove(bottom + (top - bottom) * t);
        w.frame(draw);
    }
    w.stage.touchUp({0, 0});
}
BENCHMARK(BM_VisionCheckSlideFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
