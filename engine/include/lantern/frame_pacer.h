// Paces the desktop frame loop: waits out the rest of each frame interval without spinning.
// A host loop:  double dt = pacer.waitNextFrame(window->inBackground());
//               window->pollEvents(listener);
//               if (!window->inBackground()) { advance by dt; draw into window->renderer(); }
#pragma once

namespace lantern {

class FramePacer {
public:
    explicit FramePacer(double intervalSeconds = 1.0 / 60.0);

    void setInterval(double seconds);
    double interval() const { return interval_; }

    // Sleeps until the next frame is due and returns the seconds since the previous frame.
    // In the background it blocks until an event arrives instead (at most backgroundWakeMs),
    // and the frame after such a wait counts as one interval, not the time spent asleep.
    double waitNextFrame(bool inBackground);

    // The schedule without the waiting, on a clock in seconds (kept apart so it can be checked
    // with made-up times). remainingAt: how long to wait before the next frame; frameStartedAt:
    // a frame begins now, which sets the following deadline.
    double remainingAt(double now) const;
    void frameStartedAt(double now);
    // Forgets the cadence, e.g. after a long sleep, so no burst of catch-up frames follows.
    void reset();

    static constexpr int kBackgroundWakeMs = 500;

private:
    double interval_;
    double nextDeadline_ = -1;  // < 0: no frame yet
    double lastStart_ = -1;
};

}  // namespace lantern
