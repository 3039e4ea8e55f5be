// Arrow keys to accelerometer samples, growing while held.
#include "lantern/key_tilt.h"

#include <algorithm>

#include "lantern/events.h"

namespace lantern {

// Presses and releases set flags in four key slots, and sample() turns the slots into one tilt
// vector per call. The tapped flag outlives a release until lean() reads it, so a press shorter
// than a frame still tilts one sample. Once no key is held or tapped, sample() gives a single zero
// vector to level the tilt, then nothing until the next press.
bool KeyTilt::isArrow(int code) { return slot(code) >= 0; }

int KeyTilt::slot(int code) {
    switch (code) {
        case kKeyUp: return 0;
        case kKeyDown: return 1;
        case kKeyLeft: return 2;
        case kKeyRight: return 3;
        default: return -1;
    }
}

void KeyTilt::press(int code) {
    int i = slot(code);
    // A repeated press of a held key is dropped, or heldSeconds would start again from zero.
    if (i < 0 || keys_[size_t(i)].down) return;
    keys_[size_t(i)] = {true, true, 0};
}

void KeyTilt::release(int code) {
    int i = slot(code);
    if (i >= 0) keys_[size_t(i)].down = false;
}

void KeyTilt::releaseAll() {
    for (Key& k : keys_) k = {};
}

bool KeyTilt::anyHeld() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.down; });
}

// The key's share of this frame's tilt, then its held time grows by the frame.
float KeyTilt::lean(Key& key, float dt) {
    if (!key.down && !key.tapped) return 0;
    // Halfway through kRampSeconds this is midway between kStartG and kFullG; after the ramp it
    // stays at kFullG.
    float g = std::min(kFullG, kStartG + (kFullG - kStartG) * key.heldSeconds / kRampSeconds);
    key.tapped = false;
    if (key.down) key.heldSeconds += dt;
    return g;
}

std::optional<Vec2> KeyTilt::sample(float dt) {
    const bool active = std::any_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.down || k.tapped; });
    if (!active) {
        if (!tilting_) return std::nullopt;
        tilting_ = false;
        return Vec2{0, 0};
    }
    const float up = lean(keys_[0], dt), down = lean(keys_[1], dt);
    const float left = lean(keys_[2], dt), right = lean(keys_[3], dt);
    tilting_ = true;
    return Vec2{right - left, up - down};
}

}  // namespace lantern
