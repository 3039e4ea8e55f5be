// Cost of one frame of the eye-muscle test, update and off-screen drawing: a knob held and
// swung round its pad, its object drifting inside its box on the 0.015 s tick, while the side
// bursts burn.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game_world.h"
#include "lantern/sprite.h"
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"

namespace {

struct World : bench::TreatmentWorld {
    World() : TreatmentWorld("eye_muscle", 2, 3) {}
};

void BM_EyeMuscleJoystickFrame(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneRabunBerat3TestOtotMata::scene());
    w.frame(false);
    auto* test = dynamic_cast<SceneRabunBerat3TestOtotMata*>(w.stage.mainLayer());
    const lantern::Vec2 home = test->leftPad().home();
    w.stage.touchDown(home);
    w.frame(false);
    int n = 0;
    for (auto _ : state) {
        // Round the pad once a second; a burst every 30 frames keeps particles alive.
        const float a = float(n) * 0.105f;
        w.stage.touchMove({home.x + 50 * std::cos(a), home.y + 50 * std::sin(a)});
        if (++n % 30 == 0)
            test->showSparkle(test->leftObject()->position(), SceneRabunBerat3TestOtotMata::kLeftSparkle);
        w.frame(draw);
    }
    w.stage.touchUp(home);
}
BENCHMARK(BM_EyeMuscleJoystickFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
