// Helpers for the treatment tests: the numbered packs in the frame cache, the patient and visit a
// treatment starts from, starting a scene, the torch aimed at the eyes, a scene's world with the
// finger's phases, tilt samples one a frame, and every state of a treatment's screens built on both
// device classes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "app/AppDelegate.h"
#include "core/CustomVar.h"
#include "game_test_support.h"
#include "lantern/assets_report.h"
#include "lantern/stage.h"
#include "scenes/treatments/shared/Torch.h"

namespace treatmenttest {

// The splash's full-resolution packs. Loaded every time: the frame cache outlives a World, and
// a low-device run before may have left the half-resolution frames under the same names.
inline void loadGamePacks() {
    CustomVar::pathScale = "";
    gametest::loadNumberedPacks();
}

// What the history card leaves for a fresh visit of patient p.
inline void freshVisit(int patient) {
    CustomVar::IdPelanggan = patient;
    CustomVar::ItemDone = {};
    CustomVar::fromMenu = 0;
    CustomVar::scalePupilKiri = 1.15f;
    CustomVar::scalePupilKanan = 1.15f;
}

template <class T>
T* mainLayerAs(gametest::World& w) {
    return dynamic_cast<T*>(w.stage().mainLayer());
}

// Runs scene() and lets the frame start it.
template <class T>
T* start(gametest::World& w) {
    w.stage().runScene(T::scene());
    w.stage().frame(gametest::kFrame);
    return mainLayerAs<T>(w);
}

// A visit re-entered from a sub-test (no spoken line) with these done marks, the tools risen.
template <class T>
T* reopen(gametest::World& w, int patient, const std::array<int, 5>& done) {
    freshVisit(patient);
    CustomVar::fromMenu = 1;
    CustomVar::ItemDone = done;
    T* s = start<T>(w);
    w.seconds(0.6f);
    return s;
}

inline lantern::Vec2 centreOf(const lantern::Node* n) { return n->worldBoundingBox().center(); }

// A treatment scene T played headless on a screen of that size: opened as a visit re-entered
// (no spoken line) with the tools risen, and the finger's three phases, a frame each.
template <class T>
class SceneWorld {
public:
    explicit SceneWorld(lantern::Size screen) : w(screen) { loadGamePacks(); }

    T* open(int patient = 1) {
        freshVisit(patient);
        CustomVar::fromMenu = 1;
        s = start<T>(w);
        w.seconds(0.6f);
        return s;
    }
    void press(lantern::Vec2 at) {
        w.stage().touchDown(at);
        w.stage().frame(gametest::kFrame);
    }
    void slide(lantern::Vec2 to) {
        w.stage().touchMove(to);
        w.stage().frame(gametest::kFrame);
    }
    void lift(lantern::Vec2 at) {
        w.stage().touchUp(at);
        w.stage().frame(gametest::kFrame);
    }

    gametest::World w;
    T* s = nullptr;
};

// Picks the tool up at its centre and holds it with the finger at `at` for `seconds`.
inline void holdAt(gametest::World& w, const lantern::Node* tool, lantern::Vec2 at, float seconds) {
    w.stage().touchDown(centreOf(tool));
    w.stage().frame(gametest::kFrame);
    w.stage().touchMove(at);
    w.seconds(seconds);
}

// Where the finger holds the torch so that its light is centred on `target`.
inline lantern::Vec2 fingerLighting(lantern::Vec2 target) { return target - Torch::lightSquare({0, 0}).center(); }
// The finger lighting that eye, or (the eyes' midpoint) both at once.
inline lantern::Vec2 fingerOnEye(const lantern::Node* eye) { return fingerLighting(centreOf(eye)); }
inline lantern::Vec2 fingerOnBothEyes(const lantern::Node* eyeA, const lantern::Node* eyeB) {
    return fingerLighting((centreOf(eyeA) + centreOf(eyeB)) * 0.5f);
}

inline void lift(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchUp(at);
    w.stage().frame(gametest::kFrame);
}

// Accelerometer samples of (ax, ay) in g, one a frame for `seconds`.
inline void tilt(gametest::World& w, double ax, double ay, float seconds) {
    const long frames = std::max(1L, std::lround(seconds / gametest::kFrame));
    for (int i = 0; i < frames; ++i) {
        w.stage().acceleration(ax, ay, 0);
        w.stage().frame(gametest::kFrame);
    }
}

// One screen in one state of a visit: the done marks it is built with.
struct ScreenState {
    const char* name;
    std::array<int, 5> done;
    lantern::ScenePtr (*make)();
};

// Every state for every patient, on the full and the low device (the splash loads that class's
// packs), each run through its opening; a missing image or sound fails the test.
inline void expectStatesBuildWithoutMissingAssets(std::span<const ScreenState> states) {
    for (int capability : {0, 1}) {
        gametest::World w;
        w.host().capability = capability;
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching());
        ASSERT_TRUE(w.until("SceneBahasa", 10));  // the splash has loaded the numbered packs
        lantern::clearMissingAssets();
        for (int p = 1; p <= 6; ++p) {
            for (const ScreenState& s : states) {
                freshVisit(p);
                CustomVar::ItemDone = s.done;
                w.stage().replaceScene(s.make());
                ASSERT_TRUE(w.until(s.name, 1));
                w.seconds(6);  // through the opening, the first steps or the result panel
            }
        }
        for (const auto& m : lantern::missingAssets()) {
            ADD_FAILURE() << m.kind << " " << m.name << " (low " << capability << ")";
        }
        w.stage().setContentScaleFactor(1);
    }
}

}  // namespace treatmenttest
