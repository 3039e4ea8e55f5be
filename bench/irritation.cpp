// Cost of the irritation scene's busiest frame, update and off-screen drawing: an open operation
// view with the tray moving, a hair hanging from the tweezers over it, and spots half rubbed.
#include <benchmark/benchmark.h>

#include "game_world.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"

namespace {

using Scene = SceneIritasi1HalamanUtama;

struct World : bench::TreatmentWorld {
    Scene* s = nullptr;

    World() : TreatmentWorld("irritation", 5, 2) {
        // The base class has already set the seed, the patient and the menu flag, so the scene is
        // created with them in place.
        stage.runScene(Scene::scene());
        frames(40);
        s = dynamic_cast<Scene*>(stage.mainLayer());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(false);
    }
    void move(lantern::Vec2 at) {
        stage.touchMove(at);
        frame(false);
    }
    lantern::Vec2 centre(const lantern::Node* n) const { return n->worldBoundingBox().center(); }
    void tap(lantern::Vec2 at) {
        stage.touchDown(at);
        frame(false);
        stage.touchUp(at);
        // The frames after the release give the scene 0.4 s to react before the next touch.
        frames(24);
    }

    // Eight drops, the right view open, every spot rubbed halfway.
    void openRightView() {
        stage.touchDown(centre(s->toolIcon(irritation::kPipette)));
        move(centre(s->eyeA()));
        stage.touchUp(centre(s->eyeA()));
        frames(36);
        for (int eye = 0; eye < 2; ++eye) {
            // The bulb's place is asked for again before each tap, so the taps follow the pipette
            // when it moves on to the other eye.
            for (int i = 0; i < 4; ++i) tap(s->pipette().bulbSquare().center());
            frames(36);
        }
        frames(40);
        stage.touchDown(centre(s->toolIcon(irritation::kMagnifier)));
        move(centre(s->eyeB()));
        stage.touchUp(centre(s->eyeB()));
        frames(90);
        const lantern::Vec2 bud = centre(s->toolIcon(irritation::kCottonBud));
        stage.touchDown(bud);
        move(bud + lantern::Vec2{0, 10});
        // How far the bud's tip is from the finger, measured while it is carried. With the finger
        // at (300, 100) and the tip at (280, 160) it is (-20, 60), so a spot at (500, 400) is
        // rubbed with the finger at (520, 340).
        const lantern::Vec2 lead = s->cottonBud().tipSquare().center() - (bud + lantern::Vec2{0, 10});
        for (lantern::Sprite* spot : s->spots(EyeSide::Right)) {
            // Each move after the first swings 4 points to the other side, 40 moves a spot, which
            // leaves the spots on the view half done instead of gone.
            for (int i = 0; i < 40; ++i) move(centre(spot) - lead + lantern::Vec2{i % 2 ? 2.0f : -2.0f, 0});
        }
        stage.touchUp({0, 0});
        frames(20);
    }
};

void BM_OperationViewHairAndTray(benchmark::State& state) {
    if (!bench::haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.openRightView();
    // The view is reached by played touches alone, so this check stops the run if the steps above
    // no longer open it.
    if (!w.s->views().isShown(EyeSide::Right)) return state.SkipWithError("the view did not open");
    const lantern::Vec2 tweezers = w.centre(w.s->toolIcon(irritation::kTweezers));
    w.stage.touchDown(tweezers);
    w.move(tweezers + lantern::Vec2{0, 30});
    w.frames(20);
    lantern::Sprite* tray = w.s->tweezers().tray();
    if (!tray) return state.SkipWithError("no tray");
    // Same reckoning as for the cotton bud, measured only after the tweezers have been carried for
    // some frames, so that tip and finger have their lasting offset.
    const lantern::Vec2 lead = w.s->tweezers().tipSquare().center() - (tweezers + lantern::Vec2{0, 30});
    const lantern::Vec2 hair = w.centre(w.s->hairs(EyeSide::Right)[0]) - lead;
    w.move(hair);
    // A negative slot means that the tweezers hold nothing; the frame would then lack the hair it
    // is meant to time.
    if (w.s->tweezers().heldSlot() < 0) return state.SkipWithError("no hair held");
    // Up and down by the same 40 points within a second, so the tray stays around its place for as
    // long as the benchmark runs.
    tray->runAction(
        lantern::repeatForever(lantern::sequence({lantern::moveBy(0.5f, {0, 40}), lantern::moveBy(0.5f, {0, -40})})));
    int n = 0;
    for (auto _ : state) {
        // The hair wobbles over the view, above the tray's reach.
        w.stage.touchMove(hair + lantern::Vec2{float(n++ % 20), 0});
        w.frame(draw);
    }
    w.stage.touchUp(hair);
}
BENCHMARK(BM_OperationViewHairAndTray)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
