// Helpers for the severe short-sight tests: the examination opened on a visit, the torch carried
// over both eyes until the pupils are normal, a step's return as its sub-test makes it, and a frame
// chosen in the real frame choice.
#pragma once

#include <string>

#include "clinic_fixture.h"
#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "mild_test_support.h"
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"
#include "scenes/treatments/shortsight/SceneRabunRingan8PilihFrame.h"
#include "treatment_test_support.h"

namespace severetest {

using Hub = SceneRabunBerat1HalamanUtama;
using mildtest::centreOf;

// The examination of patient p; re-entered (no line) unless `fresh`; the tools risen.
inline Hub* open(gametest::World& w, std::array<int, 5> done = {}, int frame = -1, int patient = 3,
                 bool fresh = false) {
    mildtest::visit(patient, done, frame);
    if (fresh) CustomVar::fromMenu = 0;
    Hub* hub = treatmenttest::start<Hub>(w);
    w.seconds(fresh ? 4.1f : 1.1f);
    return hub;
}

// The torch picked up, held over both eyes until both pupils are normal, and put back.
inline void pupilCheck(gametest::World& w, Hub* hub) {
    const lantern::Vec2 both = treatmenttest::fingerOnBothEyes(hub->eyeA(), hub->eyeB());
    treatmenttest::holdAt(w, hub->tool(Hub::kTorch), both, 1.8f);
    treatmenttest::lift(w, both);
}

// The hub's own step mark for a test tool.
inline StepMark markOf(Hub::Step s) {
    switch (s) {
        case Hub::kTorch: return steps::severe::kPupilCheck;
        case Hub::kEyeMuscle: return steps::severe::kEyeMuscle;
        case Hub::kAcuity: return steps::severe::kAcuity;
        default: return steps::severe::kLensFitting;
    }
}

// In the frame choice: frame n (one of the four in view at first) touched, then the close button.
inline void chooseFrame(gametest::World& w, int n) {
    w.seconds(SceneRabunRingan8PilihFrame::kOpeningSeconds + 0.1f);
    w.tap(w.centreOf(SceneRabunRingan8PilihFrame::iconImage(n)));
    w.seconds(0.1f);
    auto* choice = treatmenttest::mainLayerAs<SceneRabunRingan8PilihFrame>(w);
    if (choice) w.tap(centreOf(choice->closeButton()));
}

}  // namespace severetest
