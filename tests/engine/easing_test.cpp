// Easing curves against their formulas at five points, and the shape promises they make.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core_test_support.h"
#include "lantern/actions.h"
#include "lantern/easing.h"

using namespace lantern;

namespace {

// Checks a table of hand-computed curve values, then the traits callers rely on (overshoot, exact
// ends), and last a curve driving a real action. The first two tests call the ease functions
// directly with a progress from 0 to 1; the third goes through a World, stepping its stage at 1/60
// s and reading the node's position after each frame.
struct Curve {
    const char* name;
    std::function<float(float)> fn;
    float at[5];  // at t = 0, 0.25, 0.5, 0.75, 1 (worked out from the formulas, by hand)
};

// The elastic rows need lambdas because a default argument is not part of a function's type, so a
// plain pointer could not be called with one value. The in and out rows mirror each other as in(t)
// = 1 - out(1 - t): bounceIn at 0.25 is 1 - 0.972656 = 0.027344.
const Curve kCurves[] = {
    {"sineIn", ease::sineIn, {0, 0.076120f, 0.292893f, 0.617317f, 1}},
    {"sineOut", ease::sineOut, {0, 0.382683f, 0.707107f, 0.923880f, 1}},
    {"sineInOut", ease::sineInOut, {0, 0.146447f, 0.5f, 0.853553f, 1}},
    {"backIn", ease::backIn, {0, -0.064137f, -0.087698f, 0.182590f, 1}},
    {"backOut", ease::backOut, {0, 0.817410f, 1.087697f, 1.064137f, 1}},
    {"backInOut", ease::backInOut, {0, -0.099682f, 0.5f, 1.099682f, 1}},
    {"bounceIn", ease::bounceIn, {0, 0.027344f, 0.234375f, 0.527344f, 1}},
    {"bounceOut", ease::bounceOut, {0, 0.472656f, 0.765625f, 0.972656f, 1}},
    {"bounceInOut", ease::bounceInOut, {0, 0.117188f, 0.5f, 0.882812f, 1}},
    {"elasticIn", [](float t) { return ease::elasticIn(t); }, {0, -0.005524f, -0.015625f, 0.088388f, 1}},
    {"elasticOut", [](float t) { return ease::elasticOut(t); }, {0, 0.911612f, 1.015625f, 1.005524f, 1}},
    {"elasticInOut", [](float t) { return ease::elasticInOut(t); }, {0, -0.007813f, 0.5f, 1.007812f, 1}},
    {"elasticOut period 0.45",
     [](float t) { return ease::elasticOut(t, 0.45f); },
     {0, 1.166116f, 0.976061f, 1.002762f, 1}},
};

}  // namespace

TEST(Easing, MatchesTheFormulas) {
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (auto& c : kCurves)
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.fn(ts[i]), c.at[i], 2e-5) << c.name << " at " << ts[i];
}

TEST(Easing, ShapePromises) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease::backOut(static_cast<float>(i) / 100.0f));
    EXPECT_GT(peak, 1.05f);                  // back-out overshoots
    EXPECT_FLOAT_EQ(ease::bounceOut(1), 1);  // and bounce-out lands exactly
    EXPECT_EQ(ease::elasticOut(0), 0);       // elastic is pinned at both ends
    EXPECT_EQ(ease::elasticOut(1), 1);
    EXPECT_EQ(ease::elasticIn(0, 0.45f), 0);
    EXPECT_EQ(ease::elasticInOut(1), 1);
}

TEST(Easing, WrappedActionFollowsTheCurveAndEndsOnTarget) {
    coretest::World w;
    auto n = w.add(Node::create());
    n->runAction(easeBackOut(moveTo(1, {100, 0})));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        highest = std::max(highest, n->position().x);
        // Thirty frames have run by now, 30/60 = 0.5 s of a one-second move, so x should be about
        // 108.77.
        if (i == 29) {
            EXPECT_NEAR(n->position().x, 100 * ease::backOut(0.5f), 1e-2);
        }
    }
    EXPECT_GT(highest, 100.0f);
    EXPECT_FLOAT_EQ(n->position().x, 100);
    // The finished action must also leave the node, not just stop moving it.
    EXPECT_EQ(n->runningActionCount(), 0u);
}
