// The short-sight examinations' steps, tapped tools and worn frame.
#include "scenes/treatments/shortsight/ShortSightExamination.h"

#include "audio/ZuvoAudio.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/FaceFrame.h"

namespace {

// Runs the part that both short-sight examinations share: it lays out the five steps from a layout
// table, follows touches on the tapped tools and decides when all is done. A touch passes through
// press, slide and release, which share one pressed flag per step; a release on the tool sets the
// destination code and starts the exit. The layout is held by reference, so it must outlive the
// scene.
constexpr const char* kPressSound = "sfx/button";

}  // namespace

ShortSightExamination::ShortSightExamination(FrameStyle style, const Layout& layout)
    : TreatmentFrame(style), layout_(layout) {}

void ShortSightExamination::resetFlags() {
    tools_.fill(-1);
    ticks_.fill(-1);
    pressed_ = {};
    faceFrame_ = nullptr;
    complete_ = false;
}

void ShortSightExamination::addSteps() {
    faceFrame_ = faceframe::wear(*this);
    addToolPanel();
    // drawOrder must name each step once, or a tool index stays -1. The ticks wait for a second
    // loop because markDone() needs the step's tool index already filled in.
    for (int s : layout_.drawOrder) {
        const StepTool& t = layout_.tools[size_t(s)];
        tools_[size_t(s)] = addTool(t.image, t.carried, t.at.x, t.at.y);
    }
    for (int s = 0; s < kSteps; ++s) {
        const StepTool& t = layout_.tools[size_t(s)];
        ticks_[size_t(s)] = addTick(t.tick.x, t.tick.y);
        if (t.mark && steps::isDone(*t.mark)) toolPanel_.markDone(ticks_[size_t(s)], tools_[size_t(s)]);
    }
}

bool ShortSightExamination::allDone() const {
    for (int s = 0; s < kSteps; ++s) {
        // A step without a mark is skipped here; the visible frame on the face answers for it.
        if (layout_.tools[size_t(s)].mark && !toolPanel_.tickShown(ticks_[size_t(s)])) return false;
    }
    return faceFrame_ && faceFrame_->isVisible();
}

void ShortSightExamination::cleanScreen() {
    TreatmentFrame::cleanScreen();
    // Codes are step + 1: with frameStep 3, code 4 leaves the frame on the face.
    if (destination_ != 0 && destination_ != layout_.frameStep + 1) faceframe::slideAway(faceFrame_);
}

bool ShortSightExamination::inside(int step, lantern::Vec2 at) const {
    return toolOf(step) && toolPanel_.restsUnder(tools_[size_t(step)], at);
}

void ShortSightExamination::pressTools(lantern::Vec2 at) {
    for (int s = layout_.firstTapped; s < kSteps; ++s) {
        // The frame's tick is never shown: its tool always answers.
        pressed_[size_t(s)] = inside(s, at) && !toolPanel_.tickShown(ticks_[size_t(s)]);
        if (!pressed_[size_t(s)]) continue;
        toolPanel_.setPressed(tools_[size_t(s)], true);
        ZuvoAudio::playEffect(kPressSound, false);
    }
}

void ShortSightExamination::slideTools(lantern::Vec2 at) {
    for (int s = layout_.firstTapped; s < kSteps; ++s) {
        toolPanel_.setPressed(tools_[size_t(s)], pressed_[size_t(s)] && inside(s, at));
    }
}

void ShortSightExamination::releaseTools(lantern::Vec2 at, bool mayStart) {
    for (int s = layout_.firstTapped; s < kSteps; ++s) {
        if (!pressed_[size_t(s)]) continue;
        // The flag is cleared before the step starts; a started tool keeps its pressed look, and
        // only an abandoned one is reset.
        pressed_[size_t(s)] = false;
        if (mayStart && inside(s, at)) {
            start(s);
        } else {
            toolPanel_.setPressed(tools_[size_t(s)], false);
        }
    }
}

void ShortSightExamination::start(int step) {
    // Must be set before the sequence runs, since cleanScreen() reads it to decide whether the
    // worn frame leaves.
    destination_ = step + 1;
    runAction(lantern::sequence({lantern::callFunc([this] { cleanScreen(); }), lantern::delay(kClosingDelay),
                                 lantern::callFunc([this] { playClosing(); })}));
}
