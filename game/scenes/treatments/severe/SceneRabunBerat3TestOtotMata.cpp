// The eye-muscle test: the layout table, the knobs' drags and return, the tick that steers the
// objects inside their boxes, the release test and the way back to the examination or the roster.
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"

#include "scenes/treatments/shared/AlmostCue.h"

#include <algorithm>
#include <cmath>

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

constexpr const char* kPadImage = "SceneRabunBerat3TestOtotMata/BarButton1.png";
constexpr const char* kKnobImage = "ButtonNavigator1.png";
constexpr const char* kObjectImage = "SceneRabunBerat3TestOtotMata/ObjekTesOtotMata1.png";
constexpr const char* kTargetImage = "SceneRabunBerat3TestOtotMata/TitikMata1.png";

// Design coordinates; knobs start (and are at home) on their pads.
constexpr float kPadY = 141;
constexpr float kLeftPadX = 120, kRightPadX = 919;
constexpr lantern::Vec2 kLeftObjectStart{195, 371};  // 5 left of its box: moved in on the first tick
// Starts inside its box: with the frame at (520, 381) the right box spans x 600 to 840 and y 271
// to 501.
constexpr lantern::Vec2 kRightObjectStart{789, 298};
// Where the targets stand until the patient has taken its place (then beside its eyes).
constexpr lantern::Vec2 kLeftTarget{343, 380};
constexpr lantern::Vec2 kRightTarget{688, 380};

// The boxes from the test frame's position (fx, fy): x from fx + minX to fx + maxX, likewise y.
constexpr SceneRabunBerat3TestOtotMata::Box kLeftFromFrame{-320, -80, -110, 120};
constexpr SceneRabunBerat3TestOtotMata::Box kRightFromFrame{80, 320, -110, 120};

// The key names one tick that moves both objects, not just the left.
constexpr const char* kTickKey = "moveLeftObject";

// Turns frame-relative bounds into layer coordinates. With the frame at (520, 381) the left box
// becomes x 200 to 440 and y 271 to 501; truncation keeps the bounds whole if the frame stands at
// a fraction.
SceneRabunBerat3TestOtotMata::Box boxFrom(lantern::Vec2 frame, const SceneRabunBerat3TestOtotMata::Box& b) {
    return {std::trunc(frame.x + b.minX), std::trunc(frame.x + b.maxX), std::trunc(frame.y + b.minY),
            std::trunc(frame.y + b.maxY)};
}

}  // namespace

SceneRabunBerat3TestOtotMata::SceneRabunBerat3TestOtotMata()
    : SevereSubTest(steps::severe::kEyeMuscle, Pupils::Centred) {}

lantern::ScenePtr SceneRabunBerat3TestOtotMata::scene() { return makeScene<SceneRabunBerat3TestOtotMata>(); }

// Clears only the flags; the pads, objects and targets are assigned in build.
void SceneRabunBerat3TestOtotMata::resetFlags() {
    left_.dragging = right_.dragging = false;
    left_.done = right_.done = false;
    destination_ = 0;
}

// The stage and the test frame go in first, so the pads, objects and targets follow them in child
// order.
void SceneRabunBerat3TestOtotMata::build() {
    addStage();
    addTestFrame();
    for (Side* s : {&left_, &right_}) {
        const float x = s == &left_ ? kLeftPadX : kRightPadX;
        lantern::Sprite* pad = addAt(spriteOrEmpty(kPadImage), x, kPadY);
        // The pad is added in its own statement above, so it precedes its knob in child order; as
        // two arguments of one call the order would be unspecified.
        s->pad = JoystickPad(pad, addAt(spriteOrEmpty(kKnobImage), x, kPadY));
    }
    // Each target above its object.
    left_.object = addAt(spriteOrEmpty(kObjectImage), kLeftObjectStart.x, kLeftObjectStart.y);
    left_.target = addAt(spriteOrEmpty(kTargetImage), kLeftTarget.x, kLeftTarget.y);
    right_.object = addAt(spriteOrEmpty(kObjectImage), kRightObjectStart.x, kRightObjectStart.y);
    right_.target = addAt(spriteOrEmpty(kTargetImage), kRightTarget.x, kRightTarget.y);
    addHomeButton();
}

// Needs the patient already at its stand, because it reads where the eyes are now. If a target or
// an eye is missing, that target keeps its place from build.
void SceneRabunBerat3TestOtotMata::placeTargets() {
    const auto beside = [this](lantern::Sprite* target, const lantern::Node* eye, float outward) {
        if (!target || !eye || !eye->parent()) return;
        // The eye's position is in its parent's space, so it goes through world space into this
        // layer, where the targets live; copied directly it would ignore the figure's own position
        // and scale.
        const lantern::Vec2 centre = convertToNodeSpace(eye->parent()->convertToWorldSpace(eye->position()));
        target->setPosition({centre.x + outward, centre.y});
    };
    // Outward is left for eye A and right for eye B: an eye centre at x 463 puts the left target
    // at 343.
    beside(left_.target, figure_.eyeA(), -kTargetBesideEye);
    beside(right_.target, figure_.eyeB(), kTargetBesideEye);
}

// Called by SevereSubTest::playOpening right after the patient is put at its stand, so the eyes
// can be measured here; in build it would be too early.
void SceneRabunBerat3TestOtotMata::afterOpening() {
    placeTargets();
    schedule([this](float dt) { moveLeftObject(dt); }, kTickKey, kTickSeconds);
    SevereSubTest::afterOpening();
}

// Worked out from the frame's current position at each call, so the box follows the frame. Without
// a frame it is measured from (0, 0).
SceneRabunBerat3TestOtotMata::Box SceneRabunBerat3TestOtotMata::leftBox() const {
    return boxFrom(testFrame_ ? testFrame_->position() : lantern::Vec2{}, kLeftFromFrame);
}

SceneRabunBerat3TestOtotMata::Box SceneRabunBerat3TestOtotMata::rightBox() const {
    return boxFrom(testFrame_ ? testFrame_->position() : lantern::Vec2{}, kRightFromFrame);
}

// ---------------------------------------------------------------- touches

bool SceneRabunBerat3TestOtotMata::onTouchBegan(const lantern::Touch& touch) {
    // Covers the opening as well as the half second after a release.
    if (frozen_) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Side* s : {&left_, &right_}) {
        // A side that is done no longer takes its knob, so its object cannot be steered off the
        // target.
        if (s->done || !s->pad.touches(at)) continue;
        s->dragging = true;
        ZuvoAudio::playEffect("sfx/drag", false);
    }
    return true;
}

void SceneRabunBerat3TestOtotMata::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (Side* s : {&left_, &right_}) {
        if (s->dragging) s->pad.dragTo(at);
    }
}

// Ends the drags of both sides, whichever are on. A cancelled touch is sent here too, so it counts
// as a release and can win a side.
void SceneRabunBerat3TestOtotMata::onTouchEnded(const lantern::Touch&) {
    // A touch that held no knob must not freeze the screen.
    if (!left_.dragging && !right_.dragging) return;
    frozen_ = true;
    for (Side* s : {&left_, &right_}) {
        // Stops a movement still running on the knob, so that it does not compete with the return
        // started next.
        if (s->pad.knob()) s->pad.knob()->stopAllActions();
    }
    // The check is passed as a callback: it measures the object where it stands when the pad calls
    // it, not where it stood when the finger lifted.
    if (left_.dragging) left_.pad.returnHome([this] { cekKiri(); });
    if (right_.dragging) right_.pad.returnHome([this] { cekKanan(); });
    afterDelay(kRefuseSeconds, [this] { unfreeze(); });
    // Cleared last, since the lines above use these flags to choose which knobs to send home.
    left_.dragging = right_.dragging = false;
}

// ---------------------------------------------------------------- the tick and the checks

void SceneRabunBerat3TestOtotMata::moveLeftObject(float) {
    // The elapsed time is ignored: the steps are per tick, so speed depends on kTickSeconds and
    // kStepUnit together.
    step(left_, leftBox());
    step(right_, rightBox());
}

// Adds the knob's steps to the object's position and clamps the result to the box.
void SceneRabunBerat3TestOtotMata::step(Side& side, const Box& box) {
    if (!side.object) return;
    const JoystickPad::Steps d = side.pad.steps(kStepUnit);
    const lantern::Vec2 p = side.object->position() + lantern::Vec2{float(d.x), float(d.y)};
    // Each axis is clamped on its own, so an object pushed diagonally against an edge still slides
    // along it. The left object, starting at x 195, is put at 200 by the first tick if its knob
    // gives no step.
    side.object->setPosition(
        {std::max(box.minX, std::min(p.x, box.maxX)), std::max(box.minY, std::min(p.y, box.maxY))});
}

void SceneRabunBerat3TestOtotMata::cekKiri() { cek(left_, kLeftSparkle); }

void SceneRabunBerat3TestOtotMata::cekKanan() { cek(right_, kRightSparkle); }

void SceneRabunBerat3TestOtotMata::cek(Side& side, const SparkleStyle& sparkle) {
    using namespace lantern;
    // The done test makes a repeated check harmless: no second sparkle and no second finish.
    if (!side.object || !side.target || side.done) return;
    const Vec2 gap = side.target->position() - side.object->position();
    // Truncation goes toward zero, so the reach is slightly wider than the constant: a gap of 28.9
    // or -28.9 counts as 28 and lands.
    const int dx = int(gap.x), dy = int(gap.y);
    if (std::abs(dx) <= kReach && std::abs(dy) <= kReach) {
        // The burst appears where the object was let go, up to the reach away from the target,
        // while the object itself slides on.
        const Vec2 at = side.object->position();
        side.object->runAction(moveTo(kSnapSeconds, side.target->position()));
        side.done = true;
        showSparkle(at, sparkle);
        // Runs once, for the side that completes the pair, because done is set just above and a
        // done side returns early.
        if (left_.done && right_.done) finishTest();
    } else if (std::abs(dx) <= kAlmostReach && std::abs(dy) <= kAlmostReach) {
        // For example a gap of (40, 10) misses the reach of 28 on x but is within 56 on both axes,
        // so it gets the cue; (60, 0) gets nothing.
        almost::cue(side.object);
    }
}

// The left side is offered first, the right only once the left is done; with both done there is
// nothing to point at.
lantern::Node* SceneRabunBerat3TestOtotMata::hintTarget() {
    for (const Side* s : {&left_, &right_}) {
        if (!s->done) return s->pad.knob();
    }
    return nullptr;
}
