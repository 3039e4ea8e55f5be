// The acuity test: the layout table, the two sliders with their random starts, the band check at
// the end of a touch for the knobs that touch held, the green markers and the finish.
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"

#include "scenes/treatments/shared/AlmostCue.h"

#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/sprite.h"

namespace {

constexpr const char* kBarImage = "SceneRabunBerat4TesKetajamanMata/BarButton2.png";
constexpr const char* kKnobImage = "ButtonNavigator1.png";
constexpr const char* kPictureImage = "SceneRabunBerat4TesKetajamanMata/ObjekTesOtotMata2.png";
constexpr const char* kMarkerImage = "SceneRabunBerat4TesKetajamanMata/TitikMata2.png";

// Design positions; the pictures and the left marker from the test frame's x.
constexpr float kLeftBarX = 217;
constexpr float kRightBarX = 813;
constexpr float kBarY = 62;
constexpr float kKnobY = 64;
constexpr float kLeftPictureDx = -200, kLeftPictureY = 378;
constexpr float kRightPictureDx = 206, kRightPictureY = 375;
// The left marker sits 3 above its picture's centre; the right one shares its picture's height, so
// it has no constant of its own.
constexpr float kLeftMarkerY = 381;

constexpr lantern::Color3B kAccepted{0, 255, 0};

}  // namespace

// Passes its own exit codes, since roster and main scene are swapped here compared with the
// default numbering.
SceneRabunBerat4TesKetajamanMata::SceneRabunBerat4TesKetajamanMata()
    : SevereSubTest(steps::severe::kAcuity, Pupils::Inward, kCodes) {}

lantern::ScenePtr SceneRabunBerat4TesKetajamanMata::scene() { return makeScene<SceneRabunBerat4TesKetajamanMata>(); }

// Replaces each side whole, sliders and sprite pointers included, so build has to fill them again
// before they are used.
void SceneRabunBerat4TesKetajamanMata::resetFlags() {
    left_ = {};
    right_ = {};
}

// The sliders come first because addPicture reads their values for the starting sizes; this also
// puts them before the test frame in child order.
void SceneRabunBerat4TesKetajamanMata::build() {
    addStage();
    left_.slider = addSlider(kLeftBarX);
    right_.slider = addSlider(kRightBarX);
    addTestFrame();
    // Taken from the design constant rather than the frame sprite, since addAt places the pieces
    // by design coordinates: the pictures land at x 320 and 726.
    const float fx = kTestFrameDesign.x;
    right_.picture = addPicture(right_.slider, fx + kRightPictureDx, kRightPictureY);
    left_.picture = addPicture(left_.slider, fx + kLeftPictureDx, kLeftPictureY);
    left_.marker = addAt(ZuvoRes::createSprite(kMarkerImage), fx + kLeftPictureDx, kLeftMarkerY);
    right_.marker = addAt(ZuvoRes::createSprite(kMarkerImage), fx + kRightPictureDx, kRightPictureY);
    addHomeButton();
}

Slider SceneRabunBerat4TesKetajamanMata::addSlider(float barX) {
    lantern::Sprite* bar = addAt(ZuvoRes::createSprite(kBarImage), barX, kBarY);
    lantern::Sprite* knob = addAt(ZuvoRes::createSprite(kKnobImage), barX, kKnobY);
    Slider slider(bar, knob, kHalfTravel);
    // The start is not compared with the band. A knob that happens to begin inside it is accepted
    // only after being held and let go.
    slider.placeKnob(float(GlobalVar::getRandom(kStartLeftmost, kStartRightmost)));
    return slider;
}

// The slider must already have its knob placed, or the picture would start at a size that does not
// match it.
lantern::Sprite* SceneRabunBerat4TesKetajamanMata::addPicture(const Slider& slider, float x, float y) {
    lantern::Sprite* picture = addAt(ZuvoRes::createSprite(kPictureImage), x, y);
    if (picture) picture->setScale(slider.value());
    return picture;
}

bool SceneRabunBerat4TesKetajamanMata::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Side* side : {&left_, &right_}) {
        // Both sliders are offered the touch, but a done side is left out, which locks its knob
        // where it was accepted.
        if (!side->done) side->slider.grab(at);
    }
    return true;
}

void SceneRabunBerat4TesKetajamanMata::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Side* side : {&left_, &right_}) {
        if (!side->slider.held()) continue;
        side->slider.follow(at);
        // Read after the knob has followed the finger, so the size shown is the value that the
        // release will be judged by.
        if (side->picture) side->picture->setScale(side->slider.value());
    }
}

// Judges only the sliders that were held; release tells which ones, and lets them go.
void SceneRabunBerat4TesKetajamanMata::onTouchEnded(const lantern::Touch&) {
    // Noted before the loop so that finishTest runs only for the touch that completes the pair;
    // later touches during the closing delay would otherwise start it again.
    const bool wasDone = left_.done && right_.done;
    for (Side* side : {&left_, &right_}) {
        // The picture's scale is the slider's value (a missing picture image does not block it).
        if (!side->slider.release()) continue;
        // A value of 0.40 is accepted and 0.31 exactly is not; 0.28 gets the cue, being above
        // 0.25, and 0.20 gets nothing.
        if (inBand(side->slider.value())) {
            accept(*side);
        } else if (nearBand(side->slider.value())) {
            almost::cue(side->picture);
        }
    }
    if (!wasDone && left_.done && right_.done) finishTest();
}

// The results of release are dropped on purpose: the picture keeps its size and the side stays
// open for another try.
void SceneRabunBerat4TesKetajamanMata::onTouchCancelled(const lantern::Touch&) {
    left_.slider.release();
    right_.slider.release();
}

// Setting done locks the knob and lets onTouchEnded see when both sides are finished.
void SceneRabunBerat4TesKetajamanMata::accept(Side& side) {
    side.done = true;
    if (side.marker) side.marker->setColor(kAccepted);
    // White on both sides.
    const lantern::Node* at = side.marker ? side.marker : side.picture;
    // The burst falls back from marker to picture, and to the layer's origin if both are missing,
    // so a lacking image does not stop the acceptance.
    showSparkle(at ? at->position() : lantern::Vec2{}, kLeftSparkle);
}

// Points at the left knob until that side is done, then at the right; null once both are.
lantern::Node* SceneRabunBerat4TesKetajamanMata::hintTarget() {
    for (const Side* s : {&left_, &right_}) {
        if (!s->done) return s->slider.knob();
    }
    return nullptr;
}
