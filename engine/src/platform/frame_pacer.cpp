// Frame pacing on SDL's clock: SDL_Delay for the rest of the interval, SDL_WaitEventTimeout
// while in the background.
#include "lantern/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace lantern {
namespace {

double clockSeconds() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

FramePacer::FramePacer(double intervalSeconds) : interval_(intervalSeconds > 0 ? intervalSeconds : 1.0 / 60.0) {}

void FramePacer::setInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

double FramePacer::remainingAt(double now) const {
    if (nextDeadline_ < 0) return 0;
    return std::max(0.0, nextDeadline_ - now);
}

void FramePacer::frameStartedAt(double now) {
    // Deadlines advance by whole intervals so the cadence does not drift with late wake-ups;
    // a frame more than one interval late starts a fresh cadence rather than a catch-up burst.
    if (nextDeadline_ < 0 || now - nextDeadline_ > interval_) {
        nextDeadline_ = now + interval_;
    } else {
        nextDeadline_ += interval_;
    }
    lastStart_ = now;
}

void FramePacer::reset() {
    nextDeadline_ = -1;
    lastStart_ = -1;
}

double FramePacer::waitNextFrame(bool inBackground) {
    if (inBackground) {
        // Peeks (null event): wakes on the first pending event without taking it away.
        SDL_WaitEventTimeout(nullptr, kBackgroundWakeMs);
        reset();
        frameStartedAt(clockSeconds());
        return interval_;
    }
    double remaining = remainingAt(clockSeconds());
    if (remaining > 0) SDL_Delay(Uint32(std::floor(remaining * 1000.0)));
    double now = clockSeconds();
    double dt = lastStart_ < 0 ? interval_ : now - lastStart_;
    frameStartedAt(now);
    return dt;
}

}  // namespace lantern
