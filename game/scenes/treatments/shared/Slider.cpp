// The slider's grab, follow and value.
#include "scenes/treatments/shared/Slider.h"

#include <algorithm>

#include "lantern/node.h"

// Keeps no value of its own: grab sets held_, follow moves the knob only while it is set, and
// value is worked out from the two nodes' positions.
Slider::Slider(lantern::Node* bar, lantern::Node* knob, float halfTravel) : bar_(bar), knob_(knob), half_(halfTravel) {}

void Slider::placeKnob(float offset) {
    if (bar_ && knob_) knob_->setPosition(bar_->position().x + offset, knob_->position().y);
}

bool Slider::grab(lantern::Vec2 at) {
    if (knob_ && knob_->boundingBox().contains(at)) held_ = true;
    return held_;
}

void Slider::follow(lantern::Vec2 at) {
    if (!held_ || !bar_ || !knob_) return;
    const float centre = bar_->position().x;
    knob_->setPosition(std::clamp(at.x, centre - half_, centre + half_), knob_->position().y);
}

bool Slider::release() {
    const bool was = held_;
    held_ = false;
    return was;
}

// With the bar at 500, half travel 120 and the knob at 560, this is 180 / 240 = 0.75. An unclamped
// placeKnob can push it outside 0 to 1.
float Slider::value() const {
    if (!bar_ || !knob_ || half_ <= 0) return 0;
    return (knob_->position().x - bar_->position().x + half_) / (2 * half_);
}
