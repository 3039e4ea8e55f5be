// Cost of the result panel's celebration particles (sResult): flower and galaxy fountains and an
// explosion, all additive at speed 400 with the panel's colours. Update alone in steady state,
// update plus drawing into the software renderer, and the whole celebration from its start.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "lantern/particles.h"
#include "lantern/random.h"
#include "lantern/renderer.h"

using namespace lantern;

namespace {

constexpr float kFrame = 1.0f / 60;

struct ResultEmitter {
    std::shared_ptr<ParticleSystem> (*make)();
    float duration;
    Vec2 position;
};

// The three effects as the result panel starts them.
constexpr ResultEmitter kResultEmitters[] = {
    {&ParticleSystem::flower, ParticleConfig::kEndless, {241, 0}},
    {&ParticleSystem::galaxy, ParticleConfig::kEndless, {850, 0}},
    {&ParticleSystem::explosion, 0.5f, {512, 386}},
};

// The emitters under one root. keepBursting makes the explosion endless so the measured
// state stays the busiest one instead of emptying after half a second.
std::shared_ptr<Node> makeResultEmitters(bool keepBursting, std::vector<ParticleSystem*>& out) {
    auto root = Node::create();
    for (const auto& e : kResultEmitters) {
        auto ps = e.make();
        ps->setDuration(keepBursting ? ParticleConfig::kEndless : e.duration);
        ps->setSpeed(400);
        ps->setAutoRemoveOnFinish(true);
        ps->setStartColor({1.5f, 1.5f, 1.5f, 0.65f});
        ps->setStartColorVar({1.5f, 1.5f, 1.5f, 0.65f});
        ps->setEndColor({2.5f, 2.5f, 2.5f, 0.65f});
        ps->setEndColorVar({2.5f, 2.5f, 2.5f, 0.65f});
        ps->setBlendAdditive(true);
        ps->setPosition(e.position);
        out.push_back(root->add(ps, 5));
    }
    return root;
}

size_t liveParticles(const std::vector<ParticleSystem*>& systems) {
    size_t n = 0;
    for (auto* ps : systems) n += ps->particleCount();
    return n;
}

void BM_ResultParticlesUpdate(benchmark::State& state) {
    random::seed(1);
    std::vector<ParticleSystem*> systems;
    auto root = makeResultEmitters(true, systems);
    for (int i = 0; i < 600; ++i)
        for (auto* ps : systems) ps->update(kFrame);
    for (auto _ : state) {
        for (auto* ps : systems) ps->update(kFrame);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(liveParticles(systems));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResultParticlesUpdate);

void BM_ResultParticlesUpdateAndDraw(benchmark::State& state) {
    random::seed(1);
    std::vector<ParticleSystem*> systems;
    auto root = makeResultEmitters(true, systems);
    auto renderer = createSoftwareRenderer({1024, 768});
    DrawContext ctx;
    ctx.renderer = renderer.get();
    for (int i = 0; i < 600; ++i)
        for (auto* ps : systems) ps->update(kFrame);
    for (auto _ : state) {
        for (auto* ps : systems) ps->update(kFrame);
        renderer->beginFrame({0, 0, 0, 255});
        root->visit(ctx);
        renderer->endFrame();
    }
    state.counters["particles"] = double(liveParticles(systems));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResultParticlesUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The celebration as played: made, then 3 s of frames (the explosion ends and removes itself).
void BM_ResultCelebrationThreeSeconds(benchmark::State& state) {
    random::seed(1);
    for (auto _ : state) {
        std::vector<ParticleSystem*> systems;
        auto root = makeResultEmitters(false, systems);
        for (int f = 0; f < 180; ++f)
            for (auto& child : std::vector<NodePtr>(root->children())) child->update(kFrame);
        benchmark::DoNotOptimize(root->childCount());
    }
    state.SetItemsProcessed(state.iterations() * 180);  // frames
}
BENCHMARK(BM_ResultCelebrationThreeSeconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
