// The joystick's knob: the drag bounds, the steps and the way home.
#include "scenes/treatments/shared/JoystickPad.h"

#include <algorithm>
#include <cmath>

#include "lantern/actions.h"
#include "lantern/node.h"

// A null knob gives a home at the origin, and the methods that use the knob then do nothing or
// report no offset.
JoystickPad::JoystickPad(lantern::Node* pad, lantern::Node* knob, float margin)
    : pad_(pad), knob_(knob), home_(knob ? knob->position() : lantern::Vec2{}), margin_(margin) {}

bool JoystickPad::touches(lantern::Vec2 at) const { return knob_ && knob_->boundingBox().contains(at); }

void JoystickPad::dragTo(lantern::Vec2 at) {
    if (!pad_ || !knob_) return;
    const lantern::Vec2 p = pad_->position();
    const lantern::Size s = pad_->contentSize();
    // A pad 200 wide at x 120 with a margin of 45 lets the knob's centre go from 65 to 175.
    const float left = std::trunc(p.x - s.width / 2 + margin_), right = std::trunc(p.x + s.width / 2 - margin_);
    const float bottom = std::trunc(p.y - s.height / 2 + margin_), top = std::trunc(p.y + s.height / 2 - margin_);
    // A pad narrower than twice the margin pins the knob to the lower bound rather than failing.
    knob_->setPosition({std::max(left, std::min(at.x, right)), std::max(bottom, std::min(at.y, top))});
}

lantern::Vec2 JoystickPad::offset() const { return knob_ ? knob_->position() - home_ : lantern::Vec2{}; }

JoystickPad::Steps JoystickPad::steps(float unit) const {
    // Guards the divisions below against a zero unit. With a unit of 9 an offset of (-20, 8) gives
    // (-2, 0).
    if (unit <= 0) return {};
    const lantern::Vec2 d = offset();
    return {int(d.x / unit), int(d.y / unit)};
}

void JoystickPad::returnHome(std::function<void()> arrived) {
    using namespace lantern;
    if (!knob_) return;
    // Stops a glide already under way, so its pending callback is dropped and only the newest one
    // runs. Without a knob, arrived is not called at all.
    knob_->stopAllActions();
    if (arrived) {
        knob_->runAction(sequence({moveTo(kReturnSeconds, home_), callFunc(std::move(arrived))}));
    } else {
        knob_->runAction(moveTo(kReturnSeconds, home_));
    }
}
