// The focus test's tilt rules without a scene: gaps to the design area's edges, the step of one
// sample, and the boxes the objects are kept in, at 4:3 and with a wide screen's margin.
#include <gtest/gtest.h>

#include "scenes/treatments/squint/FocusTilt.h"

namespace {

constexpr lantern::Size kObject{90, 90};
constexpr float kWideMargin = (1365.3334f - 1024) / 2;

TEST(FocusTilt, GapsAreTheDistancesFromTheEdgesToTheDesignArea) {
    struct Case {
        lantern::Vec2 at;
        float margin;
        focus::Gaps want;
    };
    const Case cases[] = {
        {{367, 269}, 0, {322, 612, 224, 454}},
        {{314, 386}, 0, {269, 665, 341, 337}},
        {{314 + kWideMargin, 386}, kWideMargin, {269 + kWideMargin, 665, 341, 337}},
    };
    for (const Case& c : cases) {
        const focus::Gaps g = focus::measureGaps(c.at, kObject, c.margin);
        EXPECT_FLOAT_EQ(g.left, c.want.left);
        EXPECT_FLOAT_EQ(g.right, c.want.right);
        EXPECT_FLOAT_EQ(g.bottom, c.want.bottom);
        EXPECT_FLOAT_EQ(g.top, c.want.top);
    }
}

TEST(FocusTilt, OneGMovesATenthOfTheGapOnTheSideTheTiltPoints) {
    const focus::Gaps gaps{100, 200, 300, 400};
    struct Case {
        double ax, ay;
        lantern::Vec2 want;
    };
    const Case cases[] = {
        {0, 0, {500, 400}},       // flat: nothing moves
        {-1, 0, {490, 400}},      // left by a tenth of the left gap
        {1, 0, {520, 400}},       // right by a tenth of the right gap
        {0, -1, {500, 370}},      // down by a tenth of the bottom gap
        {0, 1, {500, 440}},       // up by a tenth of the top gap
        {0.5, -0.5, {510, 385}},  // half a g, half the step, each axis by its own side
    };
    for (const Case& c : cases) {
        const lantern::Vec2 got = focus::tiltStep({500, 400}, c.ax, c.ay, gaps);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.ax << "," << c.ay;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.ax << "," << c.ay;
    }
}

TEST(FocusTilt, ObjectsAreKeptInTheirBoxesByTheirWholeNumberPart) {
    struct Case {
        const focus::Box* box;
        float margin;
        lantern::Vec2 at, want;
    };
    const Case cases[] = {
        {&focus::kLeftBox, 0, {367, 269}, {367, 292}},   // the left start: 23 below the box
        {&focus::kRightBox, 0, {691, 502}, {691, 478}},  // the right start: 24 above it
        {&focus::kLeftBox, 0, {100, 600}, {215, 478}},
        {&focus::kLeftBox, 0, {500, 100}, {416, 292}},
        {&focus::kRightBox, 0, {600, 300}, {633, 300}},
        {&focus::kRightBox, 0, {900, 300}, {834, 300}},
        {&focus::kLeftBox, 0, {416.7f, 478.9f}, {416.7f, 478.9f}},  // a fraction over: kept
        {&focus::kLeftBox, kWideMargin, {200, 300}, {215 + kWideMargin, 300}},
        {&focus::kRightBox, kWideMargin, {900, 300}, {900, 300}},  // inside once shifted
    };
    for (const Case& c : cases) {
        const lantern::Vec2 got = focus::confine(c.at, *c.box, c.margin);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.at.x << "," << c.at.y;
    }
}

TEST(FocusTilt, ADragTiltsTowardsItsEndCappedAtOneG) {
    struct Case {
        lantern::Vec2 from, to;
        double ax, ay;
    };
    const Case cases[] = {
        {{500, 400}, {500, 400}, 0, 0},     // a press that has not moved: flat
        {{500, 400}, {540, 400}, 0.1, 0},   // 40 points right: a tenth of a g to the right
        {{500, 400}, {500, 320}, 0, -0.2},  // down
        {{100, 100}, {-300, 100}, -1, 0},   // a full g at kDragPointsPerG
        {{0, 0}, {1200, 1600}, 0.6, 0.8},   // beyond it: 1 g in all, towards the drag
    };
    for (const Case& c : cases) {
        const focus::Tilt t = focus::dragTilt(c.from, c.to);
        EXPECT_NEAR(t.ax, c.ax, 1e-6) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(t.ay, c.ay, 1e-6) << c.to.x << "," << c.to.y;
    }
}

}  // namespace
