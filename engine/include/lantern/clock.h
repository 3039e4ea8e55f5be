// The virtual game clock: total time advanced frame by frame (never read from the wall clock).
#pragma once

#include <cstdint>

namespace lantern {

class Clock {
public:
    void advance(double dt) {
        seconds_ += dt;
        ++frames_;
    }
    void reset() {
        seconds_ = 0;
        frames_ = 0;
    }
    double seconds() const { return seconds_; }
    uint64_t frames() const { return frames_; }

private:
    double seconds_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace lantern
