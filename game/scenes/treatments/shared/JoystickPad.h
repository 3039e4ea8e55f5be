// A joystick on screen: a knob dragged within its pad, kept a margin inside the pad's edges, whose
// offset from its home steers something, and which glides home when let go. Pad and knob are
// the screen's own sprites (siblings in its layer, so it keeps its child order); every position
// here is in their parent's coordinates.
#pragma once

#include <functional>

#include "lantern/geometry.h"

namespace lantern {
class Node;
}

class JoystickPad {
public:
    static constexpr float kEdgeMargin = 45;
    static constexpr float kReturnSeconds = 0.35f;

    struct Steps {
        int x = 0, y = 0;
        bool operator==(const Steps&) const = default;
    };

    JoystickPad() = default;
    // The knob's home is where it stands now.
    JoystickPad(lantern::Node* pad, lantern::Node* knob, float margin = kEdgeMargin);

    lantern::Node* pad() const { return pad_; }
    lantern::Node* knob() const { return knob_; }
    lantern::Vec2 home() const { return home_; }

    // Inside the knob's bounding box.
    bool touches(lantern::Vec2 at) const;
    // The knob at `at`, kept inside the pad by the margin (each bound truncated to a whole number).
    void dragTo(lantern::Vec2 at);
    lantern::Vec2 offset() const;
    // The offset divided by `unit`, each axis truncated toward zero.
    Steps steps(float unit) const;
    // The knob's actions stop and it moves home in 0.35 s, then `arrived` (may be empty).
    void returnHome(std::function<void()> arrived);

private:
    lantern::Node* pad_ = nullptr;
    lantern::Node* knob_ = nullptr;
    lantern::Vec2 home_;
    float margin_ = kEdgeMargin;
};
