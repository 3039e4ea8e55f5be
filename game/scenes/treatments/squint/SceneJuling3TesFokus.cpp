// The focus test: the layout table, the tilt handler with its overlap timers, the snap onto the
// focus point's centre, the sparkle, and the way back to the examination or the roster.
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "scenes/front/ZuvoGUI.h"
#include "scenes/treatments/shared/AlmostCue.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/shared/Sparkle.h"

namespace {

// Runs the focus test, in which tilting brings two objects onto their focus points, the left one
// first. Sensor samples and mouse drags meet in one handler, which moves the active object and
// starts a timer when it enters its point's area. The timer's check either snaps a centred object
// into place or waits and checks again while it rests there. The left snap activates the right
// object; the right snap marks the step done and leads to the closing.
struct Piece {
    const char* image;
    float x, y;  // design coordinates
};

constexpr Piece kTestFrame{"SceneJuling3TesFokus/FrameTesFokus.png", 521, 380};
constexpr Piece kLeftPoint{"SceneJuling3TesFokus/TitikFokusJuling.png", 314, 386};
constexpr Piece kRightPoint{"SceneJuling3TesFokus/TitikFokusJuling.png", 732, 386};
constexpr Piece kLeftObject{"SceneJuling3TesFokus/ObjekFokus.png", 367, 269};
constexpr Piece kRightObject{"SceneJuling3TesFokus/ObjekFokus.png", 691, 502};
constexpr Piece kHint{"tab.png", 512, 384};
// Below the test frame: the arrow keys and the mouse tilt as well (the "EN_" image in English).
constexpr Piece kKeysHint{"SceneJuling3TesFokus/PetunjukTombolMouse.png", 512, 58};
// Names the scheduled sampler that feeds the drag into the tilt handler.
constexpr const char* kDragKey = "dragTilt";

// The hint rocks right, back, left and back while it fades: gone after 3 s.
constexpr float kHintStepSeconds = 0.75f;
constexpr float kHintDegrees = 20;

constexpr const char* kSnapSound = "sfx/done_effect1";

// An object's box at its own size: the idle hint's bounce decides nothing.
lantern::Rect restingBox(const lantern::Sprite* object) { return object->boundingBoxAtScale(1, 1); }

}  // namespace

SceneJuling3TesFokus::SceneJuling3TesFokus() : SubTestScene(Treatment::Squint, steps::squint::kFocusTest) {}

lantern::ScenePtr SceneJuling3TesFokus::scene() { return makeScene<SceneJuling3TesFokus>(); }

void SceneJuling3TesFokus::resetFlags() {
    // At most one object is active at a time: build() activates the left, and the right follows
    // only when the left has finished its snap.
    leftActive_ = rightActive_ = false;
    leftInside_ = rightInside_ = false;
    leftAlmost_ = rightAlmost_ = false;
    dragging_ = false;
}

void SceneJuling3TesFokus::build() {
    const auto place = [this](const Piece& p) { return addAt(ZuvoRes::createSprite(p.image), p.x, p.y); };
    backdrop_ = addBackdrop();
    addOverlay();
    frame_ = place(kTestFrame);
    leftPoint_ = place(kLeftPoint);
    rightPoint_ = place(kRightPoint);
    leftObject_ = place(kLeftObject);
    rightObject_ = place(kRightObject);
    hint_ = place(kHint);
    // Language 1 takes the localized image name; any other value uses the plain one.
    keysHint_ = addAt(ZuvoRes::createSprite(GlobalVar::language == 1 ? ZuvoGUI::localized(kKeysHint.image)
                                                                     : std::string(kKeysHint.image)),
                      kKeysHint.x, kKeysHint.y);

    addHomeButton();

    playHint();

    leftActive_ = true;
    if (lantern::Stage* s = lantern::Stage::current()) s->setAccelerometerEnabled(true);
    auto tilt = lantern::AccelerationListener::create();
    tilt->onAcceleration = [this](const lantern::Acceleration& a) {
        // While a drag is held the sensor's samples are dropped, so the two sources do not add up.
        if (!dragging_) onAcceleration(a.x, a.y);
    };
    addEventListener(tilt);
    // Sampling runs on the scheduler and not on touch movement, so a finger held still away from
    // its starting point keeps tilting.
    schedule([this](float) { dragSample(); }, kDragKey);
}

bool SceneJuling3TesFokus::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    dragging_ = true;
    // Both ends start at the same point, which gives zero tilt until the finger moves.
    dragFrom_ = dragTo_ = touch.location;
    return true;
}

void SceneJuling3TesFokus::onTouchMoved(const lantern::Touch& touch) { dragTo_ = touch.location; }

void SceneJuling3TesFokus::onTouchEnded(const lantern::Touch&) { dragging_ = false; }

void SceneJuling3TesFokus::dragSample() {
    if (!dragging_) return;
    const focus::Tilt t = focus::dragTilt(dragFrom_, dragTo_);
    onAcceleration(t.ax, t.ay);
}

void SceneJuling3TesFokus::playHint() {
    using namespace lantern;
    if (!hint_) return;
    hint_->runAction(sequence({rotateBy(kHintStepSeconds, kHintDegrees), rotateBy(kHintStepSeconds, -kHintDegrees),
                               rotateBy(kHintStepSeconds, -kHintDegrees),
                               spawn({rotateBy(kHintStepSeconds, kHintDegrees), fadeOut(kHintStepSeconds)}), hide()}));
}

void SceneJuling3TesFokus::onExit() {
    // The only tilt-driven screen: the sensor goes quiet with it.
    if (lantern::Stage* s = stage()) s->setAccelerometerEnabled(false);
    SceneBase::onExit();
}

// The gaps are measured once, before either object moves. If the left object has a right gap of
// 300, a sample of 0.5 g to the right moves the active object by 15, even when that is the right
// one.
void SceneJuling3TesFokus::onAcceleration(double ax, double ay) {
    if (!leftObject_ || !rightObject_ || !leftPoint_ || !rightPoint_) return;
    const float margin = GlobalVar::relativeSize.x;
    // Both objects step by the gaps around the left one, wherever it rests.
    const focus::Gaps gaps = focus::measureGaps(leftObject_->position(), leftObject_->contentSize(), margin);
    if (leftActive_) drift(leftObject_, leftPoint_, leftInside_, leftAlmost_, focus::kLeftBox, gaps, ax, ay);
    if (rightActive_) drift(rightObject_, rightPoint_, rightInside_, rightAlmost_, focus::kRightBox, gaps, ax, ay);
}

void SceneJuling3TesFokus::drift(lantern::Sprite* object, lantern::Sprite* point, bool& inside, bool& almost,
                                 const focus::Box& box, const focus::Gaps& gaps, double ax, double ay) {
    using namespace lantern;
    const float margin = GlobalVar::relativeSize.x;
    // The first sample also pulls an object into its box: the left starts at y 269, below the
    // minimum of 292, and the right at 502, above the maximum of 478.
    object->setPosition(focus::confine(focus::tiltStep(object->position(), ax, ay, gaps), box, margin));
    const bool overlaps = restingBox(object).intersects(point->boundingBox());
    // Only the change from outside to inside starts the timer. Without the flag each sample would
    // restart it, and the wait would not end while samples kept coming. A new entry also lets the
    // almost cue play again.
    if (overlaps && !inside) {
        inside = true;
        almost = false;
        // Entering again restarts the wait; leaving does not cancel it.
        object->stopAllActions();
        object->runAction(sequence({delay(kOverlapSeconds), callFunc([this] { cek(); })}));
    } else if (!overlaps) {
        inside = false;
    }
}

// Snapping comes first because it clears the active flag through the reference. The recheck then
// skips that object; otherwise its stopAllActions() would cancel the snap's movement.
void SceneJuling3TesFokus::cek() {
    if (leftActive_) snapIfCentred(leftObject_, leftPoint_, leftActive_);
    if (rightActive_) snapIfCentred(rightObject_, rightPoint_, rightActive_);
    recheckWhileResting(leftObject_, leftPoint_, leftActive_, leftAlmost_);
    recheckWhileResting(rightObject_, rightPoint_, rightActive_, rightAlmost_);
}

// drift() starts a timer only on entry, so an object that stays on its point without being centred
// needs this repeated one to be checked again. The chain ends once the object has left or snapped.
void SceneJuling3TesFokus::recheckWhileResting(lantern::Sprite* object, lantern::Sprite* point, bool active,
                                               bool& almostCued) {
    using namespace lantern;
    if (!active || !object || !point || !restingBox(object).intersects(point->boundingBox())) return;
    // One cue for each entry, however many rechecks follow.
    if (!almostCued) {
        almostCued = true;
        almost::cue(point);
    }
    object->stopAllActions();
    object->runAction(sequence({delay(kRecheckSeconds), callFunc([this] { cek(); })}));
}

// Asks for more than the overlap that started the timer: the object's box must meet a small square
// placed at the point's position.
void SceneJuling3TesFokus::snapIfCentred(lantern::Sprite* object, lantern::Sprite* point, bool& active) {
    using namespace lantern;
    const Rect centre{point->position(), {kCentreSquare, kCentreSquare}};
    if (!restingBox(object).intersects(centre)) return;
    // Cleared before the move starts, so that further tilt samples cannot pull the object away
    // from its path.
    active = false;
    object->runAction(sequence({moveTo(kSnapSeconds, point->position()), callFunc([this] { showParticle(); })}));
}

void SceneJuling3TesFokus::showParticle() {
    using namespace lantern;
    Vec2 at;
    // Tells the two snaps apart by whether the right object is on its point. It must therefore
    // start clear of it, here 41 to the left and 116 above; otherwise the left snap would already
    // end the test.
    if (restingBox(rightObject_).intersects(rightPoint_->boundingBox())) {
        at = rightObject_->position();
        // The step is marked before the cheer and the delayed closing begin.
        markStepDone();
        cheer::winThenClose(*this, CustomVar::IdPelanggan, kClosingDelay, [this] { playClosing(); });
    } else {
        at = leftObject_->position();
        // Tilt reaches the right object from here on, once the left has arrived at its point.
        rightActive_ = true;
    }
    ZuvoAudio::playEffect(kSnapSound, false);
    auto sparkle = makeSparkle(kSnapSparkle);
    sparkle->setPosition(at);
    addChild(std::move(sparkle), kSparkleZ);
}

void SceneJuling3TesFokus::sDone() { cheer::sDone(*this, CustomVar::IdPelanggan); }

void SceneJuling3TesFokus::kudos() { cheer::kudos(CustomVar::IdPelanggan); }

// Neither object is active during a snap or after the last one, so there is nothing to hint at
// then.
lantern::Node* SceneJuling3TesFokus::hintTarget() {
    if (leftActive_) return leftObject_;
    return rightActive_ ? rightObject_ : nullptr;
}
