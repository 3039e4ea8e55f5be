// The mild short-sight examination on the treatment frame: the five tools and ticks, the frame on
// the face sliding in, the press / slide-off / release of a tool, and completion at creation.
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "scenes/treatments/mild/ExaminationFigure.h"
#include "scenes/treatments/mild/FaceFrame.h"

namespace {

using Hub = SceneRabunRingan1HalamanUtama;

// Runs the examination screen from a table of five steps indexed by Hub::Step. build() adds the
// tools and ticks, reads the step marks and decides complete_, which playOpening() uses to choose
// between the usual opening and the result. A touch sets pressed_ when it begins, changes only the
// tool's look as it moves, and on release inside reaches start(), which writes destination_ before
// cleanScreen() reads it.
constexpr FrameStyle kMildStyle{.treatment = Treatment::Mild,
                                .bodyHeights = &kBodyHeightsExamination,
                                .toolRiseSeconds = 1,
                                .toolRiseBackOut = true};

struct HubTool {
    const char* image;
    lantern::Vec2 at;    // design
    lantern::Vec2 tick;  // design
    const StepMark* mark;  // null: the frame step, judged by the frame worn
};

// Rows must stay in the order of Hub::Step, because the step's value is the index; a swapped row
// would give a tool another step's picture and mark.
constexpr std::array<HubTool, Hub::kSteps> kHubTools{{
    {"IconAlatSnelen.png", {200, 68}, {224, 80}, &steps::mild::kSnellenChart},
    {"IconVisual.png", {337, 71}, {347, 80}, &steps::mild::kVisionCheck},
    {"IconWarna.png", {476, 65}, {489, 80}, &steps::mild::kColourTest},
    {"IconLensa.png", {625, 57}, {633, 80}, &steps::mild::kLensFitting},
    {"IconFrame.png", {769, 55}, {770, 80}, nullptr},
}};

// The tools are drawn in this order; ticks follow in panel order.
constexpr std::array<Hub::Step, Hub::kSteps> kToolDrawOrder{Hub::kChart, Hub::kFrame, Hub::kLens, Hub::kVision,
                                                            Hub::kColour};
constexpr std::array<Hub::Step, Hub::kSteps> kAllSteps{Hub::kChart, Hub::kVision, Hub::kColour, Hub::kLens,
                                                       Hub::kFrame};

constexpr const char* kPressSound = "sfx/button";
constexpr float kHomeSlide = 300;
constexpr float kHomeSlideSeconds = 0.5f;

// Runs from 1 for the chart to 5 for the frame, leaving 0 to mean that no tool was chosen.
int codeOf(Hub::Step s) { return int(s) + 1; }

// The steps with a mark of their own: all but the frame.
constexpr int kTests = Hub::kFrame;

}  // namespace

SceneRabunRingan1HalamanUtama::SceneRabunRingan1HalamanUtama() : TreatmentFrame(kMildStyle) {}

lantern::ScenePtr SceneRabunRingan1HalamanUtama::scene() { return makeScene<SceneRabunRingan1HalamanUtama>(); }

// Goes through tools_ because the panel index is not the step's value: kFrame is 4 but is added
// second.
lantern::Sprite* SceneRabunRingan1HalamanUtama::tool(Step s) const { return toolPanel_.icon(tools_[size_t(s)]); }
lantern::Sprite* SceneRabunRingan1HalamanUtama::tick(Step s) const { return toolPanel_.tick(ticks_[size_t(s)]); }

void SceneRabunRingan1HalamanUtama::resetFlags() {
    CustomVar::rabunState = 1;
    pressed_ = {};
    tools_.fill(-1);
    ticks_.fill(-1);
    faceFrame_ = nullptr;
    complete_ = false;
}

void SceneRabunRingan1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    examination::placePupils(figure_, p_);
    CustomVar::scalePupilKiri = 1;
    CustomVar::scalePupilKanan = 1;
    faceFrame_ = faceframe::wear(*this);
    addToolPanel();
    for (Step s : kToolDrawOrder) {
        const HubTool& t = kHubTools[size_t(s)];
        tools_[size_t(s)] = addTool(t.image, "", t.at.x, t.at.y);
    }
    int done = 0;
    for (Step s : kAllSteps) {
        const HubTool& t = kHubTools[size_t(s)];
        ticks_[size_t(s)] = addTick(t.tick.x, t.tick.y);
        // The frame step has no mark, so it is neither ticked nor counted here, and done reaches 4
        // at most, which is kTests.
        if (t.mark && steps::isDone(*t.mark)) {
            toolPanel_.markDone(ticks_[size_t(s)], tools_[size_t(s)]);
            ++done;
        }
    }
    addHomeButton();
    examination::stand(figure_, p_);
    // Visibility stands for the fifth step, since the worn sprite is hidden when there is no
    // frame. Four marks without a frame still give the normal opening.
    complete_ = done == kTests && faceFrame_->isVisible();
}

void SceneRabunRingan1HalamanUtama::playOpening() {
    if (!complete_) {
        TreatmentFrame::playOpening();
        return;
    }
    // Back from the last step: no opening and no line; the tools drop away and the result follows.
    frozen_ = true;
    if (home_) home_->runAction(lantern::moveBy(kHomeSlideSeconds, {-kHomeSlide, 0}));
    // The tools leave after 1 second, the result is shown right after, and touches return 1.2
    // seconds later, 2.2 seconds from the start.
    runAction(lantern::sequence({lantern::delay(kCompleteDelay), lantern::callFunc([this] { cleanScreen(); }),
                                 lantern::callFunc([this] { showResult(); }), lantern::delay(kCompleteUnfreeze),
                                 lantern::callFunc([this] { unfreeze(); })}));
}

void SceneRabunRingan1HalamanUtama::cleanScreen() {
    TreatmentFrame::cleanScreen();
    // Codes 0 and 5 keep the frame on the face, for the result and the frame choice; any other
    // code, such as 1 for the chart, slides it off.
    if (destination_ != 0 && destination_ != codeOf(kFrame)) faceframe::slideAway(faceFrame_);
}

bool SceneRabunRingan1HalamanUtama::inside(Step s, lantern::Vec2 at) const {
    // The icon is tested first, so the panel is not asked about a tool that has none.
    return tool(s) && toolPanel_.restsUnder(tools_[size_t(s)], at);
}

bool SceneRabunRingan1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    // Only the beginning of a touch tests frozen_; the move and release handlers go by pressed_
    // alone.
    if (frozen_) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Step s : kAllSteps) {
        // pressed_ is set nowhere else, so skipping ticked tools here spares the other handlers a
        // tick test.
        if (!inside(s, at) || toolPanel_.tickShown(ticks_[size_t(s)])) continue;
        toolPanel_.setPressed(tools_[size_t(s)], true);
        pressed_[size_t(s)] = true;
        ZuvoAudio::playEffect(kPressSound, false);
    }
    return true;
}

void SceneRabunRingan1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Step s : kAllSteps) {
        // pressed_ itself is left alone, so a finger that slides off and back on presses the tool
        // again.
        toolPanel_.setPressed(tools_[size_t(s)], pressed_[size_t(s)] && inside(s, at));
    }
}

void SceneRabunRingan1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Step s : kAllSteps) {
        if (!pressed_[size_t(s)]) continue;
        // Cleared whether the release is inside or not, so one press starts its step at most once.
        pressed_[size_t(s)] = false;
        if (inside(s, at)) {
            start(s);
        } else {
            toolPanel_.setPressed(tools_[size_t(s)], false);
        }
    }
}

void SceneRabunRingan1HalamanUtama::start(Step s) {
    // Written at once, not in the sequence, because cleanScreen() needs the code to decide about
    // the worn frame.
    destination_ = codeOf(s);
    if (s == kColour) {
        // The colour test fades in by itself; the tools stay.
        playClosing();
        return;
    }
    // A tool released inside before the closing changes where it leads.
    runAction(lantern::sequence({lantern::callFunc([this] { cleanScreen(); }), lantern::delay(kClosingDelay),
                                 lantern::callFunc([this] { playClosing(); })}));
}
