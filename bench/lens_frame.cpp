// Cost of one frame of the two shared short-sight steps, update and off-screen drawing: the
// frame choice with a finger scrolling the list up and down (cells reused, drawing clipped), and
// the lens fitting with a lens carried round the trial frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/SceneRabunRingan7Lensa.h"
#include "scenes/treatments/shortsight/SceneRabunRingan8PilihFrame.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("mild", 5, 3) {}
};

void BM_FrameListScrollFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneRabunRingan8PilihFrame::scene());
    for (int i = 0; i < 60; ++i) w.frame(false);
    auto* choice = dynamic_cast<SceneRabunRingan8PilihFrame*>(w.stage.mainLayer());
    const lantern::Vec2 mid = choice->list()->convertToWorldSpace({80, 200});
    w.stage.touchDown(mid);
    w.frame(false);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        w.stage.touchMove(mid + lantern::Vec2{0, 600 * std::sin(t)});
        w.frame(draw);
    }
    state.counters["scrolled"] = choice->list()->isScrolling() ? 1 : 0;  // the finger held the list
    w.stage.touchUp(mid);
}
BENCHMARK(BM_FrameListScrollFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_LensCarryFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneRabunRingan7Lensa::scene());
    for (int i = 0; i < 120; ++i) w.frame(false);
    auto* lens = dynamic_cast<SceneRabunRingan7Lensa*>(w.stage.mainLayer());
    const lantern::Vec2 from = lens->lens(3)->worldBoundingBox().center();
    const lantern::Vec2 hole = lens->convertToWorldSpace(lens->hole(0));
    w.stage.touchDown(from);
    w.frame(false);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        w.stage.touchMove(hole + lantern::Vec2{200 * std::cos(t), 150 * std::sin(t)});
        w.frame(draw);
    }
    state.counters["carried"] = lens->dragging(3) ? 1 : 0;  // the finger held the lens
    w.stage.touchUp(from);
}
BENCHMARK(BM_LensCarryFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
