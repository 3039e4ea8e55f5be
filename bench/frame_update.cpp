// One frame of updates (no drawing) with 10 000 nodes, each running an endless action sequence.
#include <benchmark/benchmark.h>

#include "lantern/actions.h"
#include "lantern/scene.h"
#include "lantern/stage.h"

namespace {

void BM_FrameUpdate(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    lantern::Stage stage;
    auto scene = lantern::Scene::create();
    stage.runScene(scene);
    for (int i = 0; i < nodes; ++i) {
        auto n = lantern::Node::create();
        // Nodes fill rows of 1024, one unit apart: node 9999 stands at column 783 of row 9.
        const int column = i % 1024, row = i / 1024;
        n->setPosition(static_cast<float>(column), static_cast<float>(row));
        // Each round ends where it began: the moves cancel, and scale and opacity return to full.
        // A round lasts 1.8 s, or 108 frames, so the nodes do not drift however many iterations
        // run.
        n->runAction(lantern::repeatForever(lantern::sequence({
            lantern::moveBy(0.5f, {10, 0}),
            lantern::easeSineInOut(lantern::scaleTo(0.25f, 1.2f)),
            lantern::fadeTo(0.25f, 128),
            lantern::moveBy(0.5f, {-10, 0}),
            lantern::spawn({lantern::scaleTo(0.3f, 1.0f), lantern::fadeIn(0.3f)}),
        })));
        scene->addChild(n);
    }
    stage.frame(1.0f / 60);  // first frame starts every sequence
    for (auto _ : state) {
        stage.frame(1.0f / 60);
        // Makes the compiler treat the frame's writes to memory as observed, so that it cannot
        // drop them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}

}  // namespace

BENCHMARK(BM_FrameUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
