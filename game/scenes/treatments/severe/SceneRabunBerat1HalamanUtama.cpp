// The severe short-sight examination on the treatment frame: the five tools and their ticks, the
// worn frame sliding in, the torch's drag and release, the press / slide-off / release of the
// four test tools, and the two ways to the result.
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"

#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/treatments/mild/ExaminationFigure.h"
#include "scenes/treatments/mild/FaceFrame.h"

namespace {

using Hub = SceneRabunBerat1HalamanUtama;

// Tools rise in 1 s with back-out easing; no glow on the result.
constexpr FrameStyle kSevereStyle{.treatment = Treatment::Severe,
                                  .bodyHeights = &kBodyHeightsExamination,
                                  .toolRiseSeconds = 1,
                                  .toolRiseBackOut = true,
                                  .resultGlow = false};

struct HubTool {
    const char* image;
    const char* carried;   // the torch's image while dragged; empty for the tapped tools
    lantern::Vec2 at;      // design; its tick stands on it
    const StepMark* mark;  // null: the frame step, judged by the frame worn
};

constexpr std::array<HubTool, Hub::kSteps> kHubTools{{
    {Torch::kIconImage, Torch::kToolImage, {217, 58}, &steps::severe::kPupilCheck},
    {"IconTesOtotMata.png", "", {316, 66}, &steps::severe::kEyeMuscle},
    {"IconTesPenglihatan.png", "", {413, 61}, &steps::severe::kAcuity},
    {"IconLensa.png", "", {570, 59}, &steps::severe::kLensFitting},
    {"IconFrame.png", "", {748, 54}, nullptr},
}};

// The tools are drawn in this order; ticks follow in panel order.
constexpr std::array<Hub::Step, Hub::kSteps> kToolDrawOrder{Hub::kFrame, Hub::kLens, Hub::kTorch, Hub::kEyeMuscle,
                                                            Hub::kAcuity};
constexpr std::array<Hub::Step, Hub::kSteps> kAllSteps{Hub::kTorch, Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens,
                                                       Hub::kFrame};
// The tools used by a tap.
constexpr std::array<Hub::Step, 4> kTapped{Hub::kEyeMuscle, Hub::kAcuity, Hub::kLens, Hub::kFrame};

constexpr const char* kPressSound = "sfx/button";
constexpr const char* kPupilTickKey = "cekPupil";

int codeOf(Hub::Step s) { return int(s) + 1; }

}  // namespace

SceneRabunBerat1HalamanUtama::SceneRabunBerat1HalamanUtama() : TreatmentFrame(kSevereStyle) {}

lantern::ScenePtr SceneRabunBerat1HalamanUtama::scene() { return makeScene<SceneRabunBerat1HalamanUtama>(); }

lantern::Sprite* SceneRabunBerat1HalamanUtama::tool(Step s) const { return toolPanel_.icon(tools_[size_t(s)]); }
lantern::Sprite* SceneRabunBerat1HalamanUtama::tick(Step s) const { return toolPanel_.tick(ticks_[size_t(s)]); }

void SceneRabunBerat1HalamanUtama::resetFlags() {
    CustomVar::rabunState = complaintOf(Treatment::Severe);
    torch_ = Torch();
    pressed_ = {};
    tools_.fill(-1);
    ticks_.fill(-1);
    faceFrame_ = nullptr;
    complete_ = finishing_ = false;
}

void SceneRabunBerat1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    examination::placePupils(figure_, p_);
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    faceFrame_ = faceframe::wear(*this);
    addToolPanel();
    for (Step s : kToolDrawOrder) {
        const HubTool& t = kHubTools[size_t(s)];
        tools_[size_t(s)] = addTool(t.image, t.carried, t.at.x, t.at.y);
    }
    for (Step s : kAllSteps) {
        const HubTool& t = kHubTools[size_t(s)];
        ticks_[size_t(s)] = addTick(t.at.x, t.at.y);
        if (t.mark && steps::isDone(*t.mark)) toolPanel_.markDone(ticks_[size_t(s)], tools_[size_t(s)]);
    }
    torch_ = Torch({&toolPanel_, tools_[kTorch], pupilA(), pupilB(), eyeA(), eyeB(), ToolPanel::Return::Place});
    addHomeButton();
    examination::stand(figure_, p_);
    complete_ = allDone();
}

bool SceneRabunBerat1HalamanUtama::allDone() const {
    for (Step s : kAllSteps) {
        if (kHubTools[size_t(s)].mark && !toolPanel_.tickShown(ticks_[size_t(s)])) return false;
    }
    return faceFrame_->isVisible();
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

void SceneRabunBerat1HalamanUtama::cleanScreen() {
    TreatmentFrame::cleanScreen();
    if (destination_ != 0 && destination_ != codeOf(kFrame)) faceframe::slideAway(faceFrame_);
}

void SceneRabunBerat1HalamanUtama::showResult() {
    TreatmentFrame::showResult();
    afterDelay(kReplayArrives, [this] { unfreeze(); });
}

bool SceneRabunBerat1HalamanUtama::inside(Step s, lantern::Vec2 at) const {
    return tool(s) && toolPanel_.restsUnder(tools_[size_t(s)], at);
}

bool SceneRabunBerat1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_ || torch_.isHeld()) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    // A done torch stays put, and so does one already on its way out with the others.
    if (destination_ == 0 && !toolPanel_.tickShown(ticks_[kTorch])) torch_.tryPickUp(at);
    for (Step s : kTapped) {
        const bool press = inside(s, at) && (s == kFrame || !toolPanel_.tickShown(ticks_[size_t(s)]));
        pressed_[size_t(s)] = press;
        if (!press) continue;
        toolPanel_.setPressed(tools_[size_t(s)], true);
        ZuvoAudio::playEffect(kPressSound, false);
    }
    return true;
}

void SceneRabunBerat1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    torch_.follow(at);
    for (Step s : kTapped) toolPanel_.setPressed(tools_[size_t(s)], pressed_[size_t(s)] && inside(s, at));
}

void SceneRabunBerat1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (torch_.release()) {
        toolPanel_.markDone(ticks_[kTorch], tools_[kTorch]);
        steps::markDone(steps::severe::kPupilCheck);
    }
    for (Step s : kTapped) {
        if (!pressed_[size_t(s)]) continue;
        pressed_[size_t(s)] = false;
        // Once the result is on its way a release starts nothing.
        if (inside(s, at) && !finishing_) {
            start(s);
        } else {
            toolPanel_.setPressed(tools_[size_t(s)], false);
        }
    }
}

void SceneRabunBerat1HalamanUtama::start(Step s) {
    destination_ = codeOf(s);
    // A tool released inside before the closing changes where it leads.
    runAction(lantern::sequence({lantern::callFunc([this] { cleanScreen(); }), lantern::delay(kClosingDelay),
                                 lantern::callFunc([this] { playClosing(); })}));
}
