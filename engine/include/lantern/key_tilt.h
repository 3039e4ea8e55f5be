// Arrow keys as a tilt of the device: a held key leans it that way, gently at first and fully
// after a second, so a child can steer by holding a key; letting go levels it again.
#pragma once

#include <array>
#include <optional>

#include "lantern/geometry.h"

namespace lantern {

class KeyTilt {
public:
    static constexpr float kStartG = 0.1f;  // the tilt in the frame a key goes down
    static constexpr float kFullG = 1.0f;   // reached after kRampSeconds held
    static constexpr float kRampSeconds = 1.0f;

    // kKeyUp, kKeyDown, kKeyLeft or kKeyRight (events.h).
    static bool isArrow(int code);

    void press(int code);
    void release(int code);
    // Every key up at once (the window lost focus): the next sample levels the device.
    void releaseAll();
    bool anyHeld() const;

    // The accelerometer sample (in g, x right, y up) for a frame of dt seconds: while keys are
    // held or one was tapped since the last sample, then one zero sample; otherwise nothing.
    std::optional<Vec2> sample(float dt);

private:
    struct Key {
        bool down = false;
        bool tapped = false;  // went down since the last sample, even if already up again
        float heldSeconds = 0;
    };
    float lean(Key& key, float dt);
    static int slot(int code);

    std::array<Key, 4> keys_{};  // up, down, left, right
    bool tilting_ = false;       // the last sample was not zero
};

}  // namespace lantern
