// The idle hint: its input watch, its wait and what it shows.
#include "scenes/clinic/IdleHint.h"

#include <utility>

#include "audio/ZuvoAudio.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

// Counts the time without input and, when it runs out, points at a target and plays a voice line.
// Listeners for touch, keys and tilt all lead to noteInput, which clears the count and ends a
// running hint, while a scheduled tick advances the count and calls give. The target and the line
// are asked for anew at each hint through the setup's functions. The target is held weakly, since
// the screen owns it and may remove it at any time.
constexpr const char* kTickKey = "idleHint";

// Visibility is set per node, so a node counts as shown when neither it nor an ancestor is hidden.
// The walk goes up to the top of the tree, beyond the root a search started from.
bool shownAll(const lantern::Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

}  // namespace

IdleHint* IdleHint::attach(lantern::Node& screen, Setup setup) {
    return screen.add(lantern::Node::make<IdleHint>(std::move(setup)), kZ);
}

IdleHint::IdleHint(Setup setup) : setup_(std::move(setup)) {}

void IdleHint::onEnter() {
    Node::onEnter();
    // Entering again must not add the listeners and the tick a second time.
    if (built_) return;
    built_ = true;
    // Claimed but not swallowed: the screen below gets every touch as before.
    auto touch = lantern::TouchListener::create();
    touch->onBegan = [this](const lantern::Touch&) {
        noteInput();
        touchHeld_ = true;
        // Claiming the touch is what brings its later move and end events here; without the end
        // event touchHeld_ would stay set and no hint would come.
        return true;
    };
    touch->onMoved = [this](const lantern::Touch&) { noteInput(); };
    touch->onEnded = [this](const lantern::Touch&) {
        noteInput();
        touchHeld_ = false;
    };
    // A cancelled touch has to clear touchHeld_ too.
    touch->onCancelled = touch->onEnded;
    addEventListener(touch);
    auto keys = lantern::KeyListener::create();
    keys->onPressed = [this](int) { noteInput(); };
    addEventListener(keys);
    auto tilt = lantern::AccelerationListener::create();
    tilt->onAcceleration = [this](const lantern::Acceleration& a) {
        // A reading with x and y both zero is not input; otherwise a steady stream of such
        // readings would keep restarting the wait.
        if (a.x != 0 || a.y != 0) noteInput();
    };
    addEventListener(tilt);
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void IdleHint::tick(float dt) {
    // A finger resting without moving sends no events, so the held flag keeps the count at zero.
    if (touchHeld_ || (setup_.waiting && !setup_.waiting())) {
        idle_ = 0;
        return;
    }
    idle_ += dt;
    if (idle_ < wait_) return;
    idle_ = 0;
    // Without input, hints come after about 6, 16 and 26 seconds; noteInput puts the shorter first
    // wait back.
    wait_ = kAgainSeconds;
    give();
}

void IdleHint::give() {
    using namespace lantern;
    // Must run before the scale is read below: a bounce still running would have its enlarged
    // scale taken as the resting one.
    stopPointing();
    Node* target = setup_.target ? setup_.target() : nullptr;
    const std::string voice = setup_.voice ? setup_.voice() : std::string();
    if (!target && voice.empty()) return;
    ++given_;
    if (!voice.empty()) ZuvoAudio::playVoice(voice);
    if (!target || !parent()) return;
    pointed_ = target->weak_from_this();
    pointedScaleX_ = target->scaleX();
    pointedScaleY_ = target->scaleY();
    std::vector<ActionPtr> pulse;
    for (int i = 0; i < kPulses; ++i) {
        // Relative to the target's own scale: one at 0.5 grows to 0.6 and returns to 0.5. Three
        // pulses of two quarter-second steps last 1.5 seconds.
        pulse.push_back(scaleTo(kPulseStepSeconds, pointedScaleX_ * kPulseScale, pointedScaleY_ * kPulseScale));
        pulse.push_back(scaleTo(kPulseStepSeconds, pointedScaleX_, pointedScaleY_));
    }
    target->runAction(tagged(kPulseTag, sequence(std::move(pulse))));

    if (!hand_) {
        hand_ = add(spriteOrEmpty(kHandImage));
        hand_->setVisible(false);
    }
    const Rect box = target->worldBoundingBox();
    // The hand is a child of this node, so the middle of the target's top edge is converted from
    // world space into this node's.
    const Vec2 tip = convertToNodeSpace({box.midX(), box.maxY()});
    const float half = hand_->contentSize().height / 2;
    hand_->stopAllActions();
    hand_->setPosition(tip + Vec2{0, half});
    hand_->setVisible(true);
    std::vector<ActionPtr> bob;
    for (int i = 0; i < kPulses; ++i) {
        bob.push_back(moveBy(kPulseStepSeconds, {0, kHandBob}));
        bob.push_back(moveBy(kPulseStepSeconds, {0, -kHandBob}));
    }
    // The up and down moves cancel out, and the hand hides as the bounce ends.
    bob.push_back(hide());
    hand_->runAction(sequence(std::move(bob)));
}

void IdleHint::stopPointing() {
    if (hand_) {
        hand_->stopAllActions();
        hand_->setVisible(false);
    }
    // Undone only while it bounces: a scale the screen gave it since then stays.
    if (auto pointed = pointed_.lock(); pointed && pointed->actionByTag(kPulseTag)) {
        // The tag singles out the bounce, so other actions the screen runs on the target go on.
        pointed->stopActionByTag(kPulseTag);
        pointed->setScale(pointedScaleX_, pointedScaleY_);
    }
    pointed_.reset();
}

void IdleHint::noteInput() {
    idle_ = 0;
    wait_ = kIdleSeconds;
    stopPointing();
}

// Depth first: a node is tested before its children, and the first match ends the search.
lantern::Node* IdleHint::firstShown(lantern::Node& root, const std::string& image) {
    if (root.imageName() == image && shownAll(&root)) return &root;
    for (const auto& child : root.children()) {
        if (lantern::Node* found = firstShown(*child, image)) return found;
    }
    return nullptr;
}
