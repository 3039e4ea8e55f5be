// The frame pacer's schedule on made-up clock times (the waiting itself needs a real clock).
#include <gtest/gtest.h>

#include <vector>

#include "lantern/frame_pacer.h"

namespace lantern {
namespace {

// Gives the pacer invented frame start times in seconds and compares the wait it reports at a
// later moment, first over a table of cadences, then across a reset and changes of interval.
struct PaceCase {
    const char* what;
    std::vector<double> frameStarts;
    double probe;      // clock time at which the wait is asked
    double remaining;  // expected wait
};

TEST(WindowFramePacer, WaitsOutTheRestOfTheIntervalAndKeepsTheCadence) {
    const double f = 0.01;
    // A frame due at 1.01 that starts at 1.013 leaves the next deadline at 1.02, so 0.006 remains
    // at 1.014. One that starts at 1.05 is 0.04 late, more than the interval, so the next deadline
    // becomes 1.06.
    const PaceCase cases[] = {
        {"no frame yet: no wait", {}, 5.0, 0},
        {"just after a frame", {1.0}, 1.004, 0.006},
        {"deadline passed", {1.0}, 1.02, 0},
        {"on time frames", {1.0, 1.01, 1.02}, 1.021, 0.009},
        {"a slightly late frame keeps the cadence", {1.0, 1.013}, 1.014, 0.006},
        {"a frame more than an interval late restarts it", {1.0, 1.05}, 1.051, 0.009},
    };
    for (const auto& c : cases) {
        FramePacer pacer(f);
        for (double t : c.frameStarts) pacer.frameStartedAt(t);
        EXPECT_NEAR(pacer.remainingAt(c.probe), c.remaining, 1e-9) << c.what;
    }
}

TEST(WindowFramePacer, ResetForgetsTheCadenceAndBadIntervalsAreIgnored) {
    FramePacer pacer(0.01);
    pacer.frameStartedAt(1.0);
    pacer.reset();
    EXPECT_EQ(pacer.remainingAt(1.001), 0);

    pacer.setInterval(0);
    pacer.setInterval(-1);
    EXPECT_DOUBLE_EQ(pacer.interval(), 0.01);
    pacer.setInterval(0.02);
    pacer.frameStartedAt(2.0);
    EXPECT_NEAR(pacer.remainingAt(2.005), 0.015, 1e-9);

    // An interval of 0 in the constructor gives the default of 1/60, as there is no earlier value
    // to keep.
    EXPECT_DOUBLE_EQ(FramePacer(0).interval(), 1.0 / 60.0);
}

}  // namespace
}  // namespace lantern
