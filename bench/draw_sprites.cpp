// Off-screen drawing speed: 10 000 textured 64 x 64 sprites on a 1024 x 768 frame, some turned
// and translucent, as sprite nodes (one full frame per iteration) and as bare quads; and the scene
// path alone, into a renderer that keeps nothing: still sprites, and sprites moved every frame
// (time per sprite).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "lantern/node.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"

namespace {

using namespace lantern;

constexpr Size kScreen{1024, 768};
// Every benchmark here handles this many per iteration, and the item counts and the time per
// sprite are worked out from it.
constexpr int kSprites = 10000;

// A round, soft-edged 64 x 64 picture: opaque middle, transparent corners.
std::shared_ptr<Texture> ballTexture() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The centre lies between pixels 31 and 32. Alpha is full up to a distance of 31,
            // falls to zero at 32 and stays there: pixel (0, 31) is about 31.5 away and gets 126,
            // while the corner, 44.5 away, gets 0.
            const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            const float a = std::clamp(32.0f - d, 0.0f, 1.0f);
            img.set(x, y, {uint8_t(40 + x * 3), uint8_t(200 - y * 2), 120, uint8_t(a * 255)});
        }
    }
    return std::make_shared<Texture>(std::move(img), "ball");
}

// Cheap repeatable spread over the screen.
float spread(int i, int salt, float range) {
    // Unsigned arithmetic wraps, so the mixing is well defined and gives the same value on every
    // run. The salt gives one index separate values for x, y, angle and opacity. The result is at
    // least 0 and below range, in steps of a ten-thousandth of it.
    uint32_t h = uint32_t(i) * 2654435761u + uint32_t(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h % 10000u) / 10000.0f * range;
}

// The conditions overlap: a quarter of the sprites are turned, a third translucent and a tenth
// additive, and every 60th is all three. Opacity runs from 64 to 253, so it fits a byte and those
// sprites are never fully opaque.
std::shared_ptr<Node> makeScene(const std::shared_ptr<Texture>& tex) {
    auto root = Node::create();
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::createWithTexture(tex, "ball");
        s->setPosition(spread(i, 1, kScreen.width), spread(i, 2, kScreen.height));
        if (i % 4 == 0) s->setRotation(spread(i, 3, 360));
        if (i % 3 == 0) s->setOpacity(uint8_t(64 + spread(i, 4, 190)));
        if (i % 10 == 0) s->setBlendMode(BlendMode::Additive);
        root->addChild(s);
    }
    return root;
}

void BM_DrawSpriteFrame(benchmark::State& state) {
    // Texture, tree and renderer are built outside the timed loop; an iteration is purely begin,
    // visit and end of one frame.
    auto tex = ballTexture();
    auto root = makeScene(tex);
    auto renderer = createSoftwareRenderer(kScreen);
    DrawContext top;
    top.renderer = renderer.get();
    for (auto _ : state) {
        renderer->beginFrame({0, 0, 0, 255});
        root->visit(top);
        renderer->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawSpriteFrame)->Unit(benchmark::kMillisecond);

// Hands the renderer ready corners at the same centres as makeScene, with no nodes involved. All
// quads blend normally here, whereas a tenth of the scene's sprites are additive.
void BM_DrawBareQuads(benchmark::State& state) {
    auto tex = ballTexture();
    auto renderer = createSoftwareRenderer(kScreen);
    std::vector<std::array<Vertex, 4>> quads(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 c{spread(i, 1, kScreen.width), spread(i, 2, kScreen.height)};
        // The same salt as the sprite's rotation, over a full turn in radians instead of 360
        // degrees, so quad and sprite turn by the same fraction.
        const float angle = i % 4 == 0 ? spread(i, 3, 6.283f) : 0.0f;
        // 32 is half the side of the picture, so ex and ey below run from the centre to the middle
        // of two edges. Unturned they are (32, 0) and (0, 32).
        const float cs = std::cos(angle) * 32, sn = std::sin(angle) * 32;
        const uint8_t a = i % 3 == 0 ? uint8_t(64 + spread(i, 4, 190)) : 255;
        const Vec2 ex{cs, -sn}, ey{sn, cs};
        const Color4B col{255, 255, 255, a};
        // Texture coordinates are in pixels and run against y: the corners at -ey take row 64,
        // those at +ey row 0.
        quads[size_t(i)] = {Vertex{c - ex - ey, {0, 64}, col}, Vertex{c + ex - ey, {64, 64}, col},
                            Vertex{c + ex + ey, {64, 0}, col}, Vertex{c - ex + ey, {0, 0}, col}};
    }
    for (auto _ : state) {
        renderer->beginFrame({0, 0, 0, 255});
        for (const auto& q : quads) renderer->drawQuad(tex.get(), q.data(), BlendMode::Normal);
        renderer->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawBareQuads)->Unit(benchmark::kMillisecond);

// Takes quads and drops them: what is left is the cost of the scene path itself.
class DiscardingRenderer final : public Renderer {
public:
    Size logicalSize() const override { return kScreen; }
    float pixelsPerPoint() const override { return 1; }
    void beginFrame(Color4B) override {}
    // Reading one corner and handing the sum to DoNotOptimize in endFrame keeps the compiler from
    // dropping the work that produced the vertices.
    void drawQuad(const Texture*, const Vertex corners[4], BlendMode) override { sum_ += corners[2].position.x; }
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void endFrame() override { benchmark::DoNotOptimize(sum_); }
    Image readPixels() override { return {}; }

private:
    float sum_ = 0;
};

void scenePath(benchmark::State& state, bool moving) {
    auto tex = ballTexture();
    auto root = makeScene(tex);
    DiscardingRenderer renderer;
    DrawContext top;
    top.renderer = &renderer;
    // A reference is enough, as nothing is added to or removed from the root while the loop runs.
    const auto& sprites = root->children();
    float step = 0;
    for (auto _ : state) {
        if (moving) {
            // Runs through 1 to 11 and then 0, so the offset differs from one frame to the next.
            // Positions are worked out afresh from spread, so nothing drifts; that hashing is part
            // of the moving figure.
            step = step > 10 ? 0 : step + 1;
            for (size_t i = 0; i < sprites.size(); ++i) {
                sprites[i]->setPosition(spread(int(i), 1, kScreen.width) + step, spread(int(i), 2, kScreen.height));
            }
        }
        renderer.beginFrame({0, 0, 0, 255});
        root->visit(top);
        renderer.endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    // The rate flag divides by the elapsed time and the invert flag turns the result over. 100
    // iterations make 0.001; taking 0.05 s, they come out as 0.05 / 0.001 = 50 ns a sprite.
    state.counters["ns_per_sprite"] = benchmark::Counter(double(state.iterations()) * kSprites * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_ScenePathStillSprites(benchmark::State& state) { scenePath(state, false); }
void BM_ScenePathMovingSprites(benchmark::State& state) { scenePath(state, true); }
BENCHMARK(BM_ScenePathStillSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScenePathMovingSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
