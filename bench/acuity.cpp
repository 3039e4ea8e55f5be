// Cost of one frame of the acuity test, update and off-screen drawing: a finger holding the left
// knob sweeps it along its bar, resizing its picture every frame.
#include <benchmark/benchmark.h>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"

namespace {

using Scene = SceneRabunBerat4TesKetajamanMata;

void BM_AcuitySliderDragFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    bench::TreatmentWorld w("acuity", 5, 2);
    const bool draw = state.range(0) != 0;
    w.stage.runScene(Scene::scene());
    w.frame(false);
    auto* test = dynamic_cast<Scene*>(w.stage.mainLayer());
    const lantern::Vec2 knob = test->left().slider.knob()->worldBoundingBox().center();
    const float bar = test->left().slider.bar()->worldBoundingBox().center().x;
    w.stage.touchDown(knob);
    w.frame(false);
    w.stage.touchMove({bar - 200, knob.y});
    w.frame(false);
    if (test->left().picture->scale() != 0) return state.SkipWithError("the knob is not held");
    int n = 0;
    for (auto _ : state) {
        // Back and forth past both ends of the travel.
        const float dx = float((n++ % 60) - 30) * 5;
        w.stage.touchMove({bar + dx, knob.y});
        w.frame(draw);
    }
    w.stage.touchUp({bar, knob.y});
}
BENCHMARK(BM_AcuitySliderDragFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
