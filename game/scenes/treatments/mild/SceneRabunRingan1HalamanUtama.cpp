// The mild short-sight examination on the treatment frame: the five tools and ticks, the frame on
// the face sliding in, the press / slide-off / release of a tool, and completion at creation.
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"

#include "core/CustomVar.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/ExaminationFigure.h"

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

// Tools in panel order; drawn chart, frame, lens, vision, colour; every one tapped.
constexpr ShortSightExamination::Layout kLayout{
    .tools = {{
        {"IconAlatSnelen.png", "", {200, 68}, {224, 80}, &steps::mild::kSnellenChart},
        {"IconVisual.png", "", {337, 71}, {347, 80}, &steps::mild::kVisionCheck},
        {"IconWarna.png", "", {476, 65}, {489, 80}, &steps::mild::kColourTest},
        {"IconLensa.png", "", {625, 57}, {633, 80}, &steps::mild::kLensFitting},
        {"IconFrame.png", "", {769, 55}, {770, 80}, nullptr},
    }},
    .drawOrder = {Hub::kChart, Hub::kFrame, Hub::kLens, Hub::kVision, Hub::kColour},
    .frameStep = Hub::kFrame,
    .firstTapped = Hub::kChart,
};

constexpr float kHomeSlide = 300;
constexpr float kHomeSlideSeconds = 0.5f;

}  // namespace

SceneRabunRingan1HalamanUtama::SceneRabunRingan1HalamanUtama() : ShortSightExamination(kMildStyle, kLayout) {}

lantern::ScenePtr SceneRabunRingan1HalamanUtama::scene() { return makeScene<SceneRabunRingan1HalamanUtama>(); }

void SceneRabunRingan1HalamanUtama::resetFlags() {
    CustomVar::rabunState = 1;
    ShortSightExamination::resetFlags();
}

void SceneRabunRingan1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    examination::placePupils(figure_, p_);
    CustomVar::scalePupilKiri = 1;
    CustomVar::scalePupilKanan = 1;
    addSteps();
    addHomeButton();
    examination::stand(figure_, p_);
    complete_ = allDone();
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

bool SceneRabunRingan1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    pressTools(convertToNodeSpace(touch.location));
    return true;
}

void SceneRabunRingan1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    slideTools(convertToNodeSpace(touch.location));
}

void SceneRabunRingan1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    releaseTools(convertToNodeSpace(touch.location), true);
}

void SceneRabunRingan1HalamanUtama::start(int step) {
    if (step != kColour) {
        ShortSightExamination::start(step);
        return;
    }
    // The colour test fades in by itself; the tools stay.
    destination_ = step + 1;
    playClosing();
}
