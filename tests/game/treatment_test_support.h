// Helpers for the treatment tests: the numbered packs in the frame cache, the patient and visit a
// treatment starts from, starting a scene, and tilt samples one a frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CustomVar.h"
#include "game_test_support.h"
#include "lantern/stage.h"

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

// Accelerometer samples of (ax, ay) in g, one a frame for `seconds`.
inline void tilt(gametest::World& w, double ax, double ay, float seconds) {
    const long frames = std::max(1L, std::lround(seconds / gametest::kFrame));
    for (int i = 0; i < frames; ++i) {
        w.stage().acceleration(ax, ay, 0);
        w.stage().frame(gametest::kFrame);
    }
}

}  // namespace treatmenttest
