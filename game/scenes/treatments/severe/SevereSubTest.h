// The base of the severe short-sight sub-tests (the eye-muscle test, the acuity test): a sub-test
// that returns to the severe examination through a 0.25 s fade, with the patient smiling in the
// middle (eyes behind the body, pupils centred or turned inward), the tool panel hanging below
// the edge, the overlay, the green test frame and the sounds of a won test. The screen adds its
// own pieces between and after them in its child order.
#pragma once

#include "scenes/clinic/PatientFigure.h"
#include "scenes/treatments/shared/Sparkle.h"
#include "scenes/treatments/shared/SubTestScene.h"

namespace lantern {
class Sprite;
}

class SevereSubTest : public SubTestScene {
public:
    // Centred: on the eye's x (the eye-muscle test); Inward: d toward the nose (the acuity test).
    // Both sit 10 off the eye's y, as the examinations draw them.
    enum class Pupils { Centred, Inward };

    static constexpr lantern::Vec2 kToolPanelDesign{506, -20};
    static constexpr lantern::Vec2 kTestFrameDesign{520, 381};
    static constexpr float kClosingDelay = 2;  // from the second success to playClosing
    static constexpr int kSparkleZ = 5;
    // The bursts of a side that is done: white on the left, green on the right.
    static constexpr SparkleStyle kLeftSparkle{.seconds = 0.175f};
    static constexpr SparkleStyle kRightSparkle{
        .seconds = 0.175f, .start = {0.5f, 3, 0.5f, 0.65f}, .end = {1, 5, 1, 0.65f}};

    SevereSubTest(StepMark step, Pupils pupils, SubTestCodes codes = {});

    int patient() const { return p_; }
    const PatientFigure& figure() const { return figure_; }
    lantern::Sprite* testFrame() const { return testFrame_; }

    // "sfx/done_effect2", and "sfx/chara_yeah<p>" a second later.
    void sDone();
    void kudos();
    // "sfx/done_effect1" and the side's burst at `at`, above the pieces.
    void showSparkle(lantern::Vec2 at, const SparkleStyle& style);

protected:
    // The first four children, in this order: backdrop by parity, the patient (1 if none) at
    // design (458, 420) scale 0.85, the tool panel at (506, -20), the overlay.
    void addStage();
    // "FrameOtotMata.png" at design (520, 381): the pieces are measured from it.
    lantern::Sprite* addTestFrame();
    // Frozen; the patient to its stand; afterOpening at once. Nothing animates in, Home neither.
    void playOpening() override;
    // The step's mark, sDone, and playClosing 2 s later (Home still accepted meanwhile).
    void finishTest();

    int p_ = 1;
    PatientFigure figure_;
    lantern::Sprite* testFrame_ = nullptr;

private:
    Pupils pupils_;
};
