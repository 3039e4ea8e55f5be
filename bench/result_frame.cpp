// Cost of one frame of the treatment result panel: the scene's update (actions, the three
// particle systems of sResult, the star reward) and its drawing into the off-screen renderer.
// Each run measures the busiest 1.5 s: from the stars' start to the last star's arrival.
#include <benchmark/benchmark.h>

#include <string>

#include "game_world.h"
#include "lantern/particles.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMeasuredFrames = 90;

// A treatment with the frame's usual figure and tools, used only for its result panel.
class ResultBench : public TreatmentFrame {
public:
    ResultBench() : TreatmentFrame(FrameStyle{}) {}
    std::string typeName() const override { return "ResultBench"; }

protected:
    void build() override {
        addBackground();
        addFigure(Mouth::Smiling);
        addToolPanel();
        addTool("IconSenter.png", "AlatSenter.png", 320, 58);
        addTool("IconKacaMataMesin.png", "", 568, 64);
        addTick(326, 64);
        addTick(569, 64);
        addHomeButton();
    }
};

struct Setup : bench::GameWorld {
    Setup() : GameWorld("result") {}

    // A new result panel, brought to the moment its stars start (particles already running).
    ResultBench* freshResult() {
        CustomVar::IdPelanggan = 2;
        CustomVar::fromMenu = 1;
        auto scene = lantern::Scene::create();
        auto layer = lantern::Node::make<ResultBench>();
        ResultBench* raw = layer.get();
        scene->addChild(layer, 0, 1);
        stage.replaceScene(scene);
        stage.frame(kFrame);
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
    ResultBench* result = setup.freshResult();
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
