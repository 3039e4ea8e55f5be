// A horizontal slider: a knob a finger moves along its bar, kept within half the travel either
// side of the bar's centre, read as a value from 0 (left end) to 1 (right end). It works on two
// nodes of one parent, in that parent's coordinates, and remembers whether the touch under way
// took hold of the knob (a tap without moving counts).
#pragma once

#include "lantern/geometry.h"

namespace lantern {
class Node;
}

class Slider {
public:
    Slider() = default;
    Slider(lantern::Node* bar, lantern::Node* knob, float halfTravel);

    lantern::Node* bar() const { return bar_; }
    lantern::Node* knob() const { return knob_; }
    float halfTravel() const { return half_; }

    // The knob at bar x + offset, unclamped (a start may lie past an end until the knob moves).
    void placeKnob(float offset);
    // A touch begins at `at`: takes hold of the knob when it lies in the knob's bounding box.
    bool grab(lantern::Vec2 at);
    // While held, the knob's x follows the touch, limited to bar x ± half travel; y stays.
    void follow(lantern::Vec2 at);
    // The touch is over: whether it had taken hold of the knob.
    bool release();
    bool held() const { return held_; }

    // (knob x − bar x + half) / travel; 0 without nodes.
    float value() const;

private:
    lantern::Node* bar_ = nullptr;
    lantern::Node* knob_ = nullptr;
    float half_ = 0;
    bool held_ = false;
};
