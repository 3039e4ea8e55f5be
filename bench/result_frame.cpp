// Cost of one frame of the treatment result panel: the scene's update (actions, the three
// particle systems of sResult, the star reward) and its drawing into the off-screen renderer.
// Each run measures the busiest 1.5 s: from the stars' start to the last star's arrival.
#include <benchmark/benchmark.h>

#include <string>

#include "game_world.h"
#include "lantern/particles.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "test_treatment.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMeasuredFrames = 90;

struct Setup : bench::GameWorld {
    Setup() : GameWorld("result") {}

    // A new result panel, brought to the moment its stars start (particles already running).
    TestTreatment* freshResult() {
        CustomVar::IdPelanggan = 2;
        CustomVar::fromMenu = 1;
        stage.replaceScene(TestTreatment::scene());
        stage.frame(kFrame);
        auto* raw = dynamic_cast<TestTreatment*>(stage.mainLayer());
        raw->showResult();
        for (int i = 0; i < 60; ++i) stage.frame(kFrame);
        return raw;
    }
};

size_t liveParticles(const lantern::Node* layer) {
    size_t n = 0;
    for (const auto& c : layer->children()) {
        if (auto* ps = dynamic_cast<const lantern::ParticleSystem*>(c.get())) n += ps->particleCount();
    }
    return n;
}

void BM_ResultPanelFrame(benchmark::State& state) {
    if (!bench::haveAssets()) {
        state.SkipWithError("no asset tree");
        return;
    }
    lantern::random::seed(3);
    Setup setup;
    auto renderer = lantern::createSoftwareRenderer({1024, 768});
    const bool draw = state.range(0) != 0;
    TestTreatment* result = setup.freshResult();
    int frame = 0;
    size_t particles = 0;
    for (auto _ : state) {
        setup.stage.frame(kFrame);
        if (draw) setup.stage.draw(*renderer);
        particles += liveParticles(result);
        if (++frame == kMeasuredFrames) {
            state.PauseTiming();
            result = setup.freshResult();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = benchmark::Counter(double(particles), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResultPanelFrame)->Arg(0)->ArgName("draw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultPanelFrame)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
