// The severe short-sight examination on the short-sight base: its layout, the torch's drag and
// release beside the tapped tools, and the two ways to the result.
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"

#include <utility>

#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/ExaminationFigure.h"

namespace {

using Hub = SceneRabunBerat1HalamanUtama;

// Tools rise in 1 s with back-out easing; no glow on the result.
constexpr FrameStyle kSevereStyle{.treatment = Treatment::Severe,
                                  .bodyHeights = &kBodyHeightsExamination,
                                  .toolRiseSeconds = 1,
                                  .toolRiseBackOut = true,
                                  .resultGlow = false};

// Tools in panel order, each tick on its tool; drawn frame, lens, torch, eye muscle, acuity.
constexpr ShortSightExamination::Layout kLayout{
    .tools = {{
        {Torch::kIconImage, Torch::kToolImage, {217, 58}, {217, 58}, &steps::severe::kPupilCheck},
        {"IconTesOtotMata.png", "", {316, 66}, {316, 66}, &steps::severe::kEyeMuscle},
        {"IconTesPenglihatan.png", "", {413, 61}, {413, 61}, &steps::severe::kAcuity},
        {"IconLensa.png", "", {570, 59}, {570, 59}, &steps::severe::kLensFitting},
        {"IconFrame.png", "", {748, 54}, {748, 54}, nullptr},
    }},
    .drawOrder = {Hub::kFrame, Hub::kLens, Hub::kTorch, Hub::kEyeMuscle, Hub::kAcuity},
    .frameStep = Hub::kFrame,
    .firstTapped = Hub::kEyeMuscle,
};

constexpr const char* kPupilTickKey = "cekPupil";

}  // namespace

SceneRabunBerat1HalamanUtama::SceneRabunBerat1HalamanUtama() : ShortSightExamination(kSevereStyle, kLayout) {}

lantern::ScenePtr SceneRabunBerat1HalamanUtama::scene() { return makeScene<SceneRabunBerat1HalamanUtama>(); }

void SceneRabunBerat1HalamanUtama::resetFlags() {
    CustomVar::rabunState = complaintOf(Treatment::Severe);
    ShortSightExamination::resetFlags();
    torch_ = Torch();
    finishing_ = false;
}

void SceneRabunBerat1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    examination::placePupils(figure_, p_);
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    addSteps();
    torch_ = Torch({&toolPanel_, toolIndex(kTorch), pupilA(), pupilB(), eyeA(), eyeB(), ToolPanel::Return::Place});
    addHomeButton();
    examination::stand(figure_, p_);
    complete_ = allDone();
}

void SceneRabunBerat1HalamanUtama::playOpening() {
    if (!complete_) {
        TreatmentFrame::playOpening();
        return;
    }
    // Back from the last step: no opening and no line; the tools leave and the result follows.
    finish({lantern::delay(kCompleteUnfreeze), lantern::callFunc([this] { unfreeze(); })});
}

void SceneRabunBerat1HalamanUtama::openingExtras() {
    schedule([this](float dt) { cekPupil(dt); }, kPupilTickKey, Torch::kTickSeconds);
}

void SceneRabunBerat1HalamanUtama::cekPupil(float) {
    torch_.cekPupil();
    // Not while leaving for a step: that road is taken, the result waits for the return.
    if (!torch_.pupilsNormal() || finishing_ || destination_ != 0 || !allDone()) return;
    unschedule(kPupilTickKey);
    finish({});
}

void SceneRabunBerat1HalamanUtama::finish(std::vector<lantern::ActionPtr> after) {
    frozen_ = true;
    finishing_ = true;
    std::vector<lantern::ActionPtr> steps;
    steps.push_back(lantern::callFunc([this] { cleanScreen(); }));
    steps.push_back(lantern::delay(kResultWait));
    steps.push_back(lantern::callFunc([this] { showResult(); }));
    for (auto& a : after) steps.push_back(std::move(a));
    runAction(lantern::sequence(std::move(steps)));
}

void SceneRabunBerat1HalamanUtama::showResult() {
    TreatmentFrame::showResult();
    afterDelay(kReplayArrives, [this] { unfreeze(); });
}

bool SceneRabunBerat1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_ || torch_.isHeld()) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    // A done torch stays put, and so does one already on its way out with the others.
    if (destination_ == 0 && !toolPanel_.tickShown(tickIndex(kTorch))) torch_.tryPickUp(at);
    pressTools(at);
    return true;
}

void SceneRabunBerat1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    torch_.follow(at);
    slideTools(at);
}

void SceneRabunBerat1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    if (torch_.release()) {
        toolPanel_.markDone(tickIndex(kTorch), toolIndex(kTorch));
        steps::markDone(steps::severe::kPupilCheck);
    }
    // Once the result is on its way a release starts nothing.
    releaseTools(convertToNodeSpace(touch.location), !finishing_);
}
