// Cost of the eye-discharge scene's busiest frame, update and off-screen drawing: an open
// operation view with the laser's fire burst burning, the tray moving and the tweezers carried.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "lantern/actions.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using Scene = Belek1HalamanUtama;

struct World : bench::GameWorld {
    std::unique_ptr<lantern::Renderer> renderer = lantern::createSoftwareRenderer({1024, 768});
    Scene* s = nullptr;

    World() : GameWorld("discharge") {
        // The seed, the patient and the menu flag are set before the scene is created, so that it
        // is built from them.
        lantern::random::seed(5);
        CustomVar::IdPelanggan = 1;
        CustomVar::fromMenu = 1;
        stage.runScene(Scene::scene());
        frames(40);
        // The cast gives null if another kind of layer is on the stage by now; the methods below
        // use s unchecked.
        s = dynamic_cast<Scene*>(stage.mainLayer());
    }
    void frame(bool draw) {
        stage.frame(kFrame);
        if (draw) stage.draw(*renderer);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(false);
    }
    void move(lantern::Vec2 at) {
        stage.touchMove(at);
        frame(false);
    }
    lantern::Vec2 centre(const lantern::Node* n) const { return n->worldBoundingBox().center(); }

    // The globs wiped, the left view open, one germ burnt: the fire's place is a germ's.
    void openLeftView() {
        const lantern::Vec2 tissue = centre(s->toolIcon(discharge::kTissue));
        stage.touchDown(tissue);
        move(tissue + lantern::Vec2{0, 30});
        frames(36);
        move(tissue + lantern::Vec2{0, 40});
        // Declared outside the loop because the finger is lifted where the last glob left it.
        lantern::Vec2 f;
        for (int g = 0; g < discharge::kGlobs; ++g) {
            // The wiping corner lies at a fixed offset from the finger, so the offset is taken off
            // the target. With a glob at (500, 400) and the corner's centre at (-20, 30), the
            // finger goes to (520, 370).
            f = s->globTarget(g).center() - Scene::kWipingCorner.center();
            // Swinging between -2 and +2 makes each move after the first a 4-point stroke while
            // the corner stays on the glob.
            for (int i = 0; i < 80; ++i) move(f + lantern::Vec2{i % 2 ? 2.0f : -2.0f, 0});
        }
        stage.touchUp(f);
        frames(36);
        stage.touchDown(centre(s->toolIcon(discharge::kMagnifier)));
        move(centre(s->eyeA()));
        stage.touchUp(centre(s->eyeA()));
        frames(90);
        lantern::Vec2 laser = centre(s->toolIcon(discharge::kLaser));
        stage.touchDown(laser);
        move(laser + lantern::Vec2{0, 20});
        // How far the laser's dot is from the finger that carries it, measured while it is held.
        // Taking it off a germ's centre below gives the finger position that puts the dot on the
        // germ.
        const lantern::Vec2 lead = centre(s->laser().dot()) - (laser + lantern::Vec2{0, 20});
        for (lantern::Sprite* g : s->viewGerms(EyeSide::Left)) {
            // Germs no longer alive are passed over; the first living one is held under the dot
            // for 110 frames, and then the loop ends.
            if (g->tag() != discharge::kAlive) continue;
            move(centre(g) - lead);
            frames(110);
            break;
        }
        stage.touchUp({0, 0});
        frames(10);
    }
};

void BM_OperationViewFireAndTray(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.openLeftView();
    // The set-up is played through touches, so a change in the scene could make it miss. Stopping
    // here keeps the benchmark from timing a closed view.
    if (!w.s->views().isShown(EyeSide::Left)) return state.SkipWithError("the view did not open");
    const lantern::Vec2 tweezers = w.centre(w.s->toolIcon(discharge::kTweezers));
    w.stage.touchDown(tweezers);
    w.move(tweezers + lantern::Vec2{0, 30});
    w.frames(36);
    lantern::Sprite* tray = w.s->tweezers().tray();
    if (!tray) return state.SkipWithError("no tray");
    // The two moves cancel out, so the tray is back where it started after each second and does
    // not drift over a long run.
    tray->runAction(
        lantern::repeatForever(lantern::sequence({lantern::moveBy(0.5f, {40, 0}), lantern::moveBy(0.5f, {-40, 0})})));
    int n = 0;
    for (auto _ : state) {
        // A fresh burst every 0.4 s keeps the fire at its fullest; the tweezers wobble over the view.
        if (n++ % 24 == 0) w.s->bakarKiri();
        w.stage.touchMove(tweezers + lantern::Vec2{float(n % 20), 300});
        w.frame(draw);
    }
    w.stage.touchUp(tweezers);
}
BENCHMARK(BM_OperationViewFireAndTray)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
