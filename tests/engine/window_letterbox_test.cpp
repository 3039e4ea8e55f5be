// Letterbox fitting and window <-> logical point mapping, without a display.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/letterbox.h"

namespace lantern::platform {
namespace {

// Checks the letterbox arithmetic with tables of cases, one table per test. logicalScreenSize
// chooses the logical screen, fitLetterbox places its picture in a window, and windowToLogical and
// logicalToWindow carry points through that placement. The mapping calls take the letterbox
// together with the logical size it was fitted for, so the two have to match.
struct ScreenCase {
    int width, height;
    Size logical;
};

// The height stays 768 and the width follows the screen: 800x600 gives 768 * 800 / 600 = 1024, and
// 768x1024 gives 576. A zero or negative side gives an empty size.
TEST(WindowLetterbox, LogicalScreenIs768HighWithTheScreensAspect) {
    const ScreenCase cases[] = {
        {1024, 768, {1024, 768}}, {800, 600, {1024, 768}},  {1280, 720, {768.0f * 16 / 9, 768}},
        {768, 1024, {576, 768}},  {2048, 768, {2048, 768}}, {0, 768, {0, 0}},
        {1024, -1, {0, 0}},
    };
    for (const auto& c : cases) {
        Size s = logicalScreenSize(c.width, c.height, 768);
        EXPECT_FLOAT_EQ(s.width, c.logical.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(s.height, c.logical.height) << c.width << "x" << c.height;
    }
}

struct FitCase {
    Size logical;
    float windowWidth, windowHeight;
    Letterbox expected;
};

// The smaller of the two side ratios is the scale, and what is left over is split evenly. For
// 1000x600, 600 / 768 = 0.78125 beats 1000 / 1024, the picture is 1024 * 0.78125 = 800 wide, and x
// is (1000 - 800) / 2 = 100.
TEST(WindowLetterbox, PictureIsCentredWithBarsOnTheLongSides) {
    const float wide = 768.0f * 16 / 9;
    const FitCase cases[] = {
        {{1024, 768}, 768, 576, {0, 0, 768, 576, 0.75f}},        // the 0.75 frame zoom
        {{1024, 768}, 1000, 600, {100, 0, 800, 600, 0.78125f}},  // bars left and right
        {{1024, 768}, 800, 800, {0, 100, 800, 600, 0.78125f}},   // bars top and bottom
        {{wide, 768}, 1280, 720, {0, 0, 1280, 720, 0.9375f}},   {{wide, 768}, 1024, 768, {0, 96, 1024, 576, 0.75f}},
        {{1024, 768}, 2048, 1536, {0, 0, 2048, 1536, 2.0f}},
    };
    for (const auto& c : cases) {
        Letterbox b = fitLetterbox(c.logical, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.logical.width << "x" << c.logical.height << " in " << c.windowWidth << "x"
                                        << c.windowHeight);
        EXPECT_NEAR(b.x, c.expected.x, 1e-3);
        EXPECT_NEAR(b.y, c.expected.y, 1e-3);
        EXPECT_NEAR(b.width, c.expected.width, 1e-3);
        EXPECT_NEAR(b.height, c.expected.height, 1e-3);
        // The scale has a tighter tolerance because it is multiplied by up to 1365 points: 1e-6
        // there already moves the far edge by about 1e-3 pixels.
        EXPECT_NEAR(b.scale, c.expected.scale, 1e-6);
    }
}

struct MapCase {
    Size logical;
    float windowWidth, windowHeight;
    Vec2 window;  // origin top-left, y down
    Vec2 points;  // origin bottom-left, y up
    bool onPicture;
};

// Pixel (75, 501) at scale 0.75 is 75 / 0.75 = 100 across and 768 - 501 / 0.75 = 100 up. Points on
// the picture's edges, such as (1024, 0), still count as on it.
TEST(WindowLetterbox, WindowCoordinatesMapToLogicalPointsWithYFlipped) {
    const float wide = 768.0f * 16 / 9;
    const MapCase cases[] = {
        {{1024, 768}, 768, 576, {0, 0}, {0, 768}, true},
        {{1024, 768}, 768, 576, {384, 288}, {512, 384}, true},
        {{1024, 768}, 768, 576, {768, 576}, {1024, 0}, true},
        {{1024, 768}, 768, 576, {75, 501}, {100, 100}, true},
        {{1024, 768}, 1000, 600, {100, 0}, {0, 768}, true},
        {{1024, 768}, 1000, 600, {500, 300}, {512, 384}, true},
        {{1024, 768}, 1000, 600, {50, 300}, {-64, 384}, false},    // in the left bar
        {{1024, 768}, 1000, 600, {950, 300}, {1088, 384}, false},  // in the right bar
        {{1024, 768}, 800, 800, {400, 100}, {512, 768}, true},
        {{1024, 768}, 800, 800, {400, 700}, {512, 0}, true},
        {{1024, 768}, 800, 800, {400, 750}, {512, -64}, false},  // in the bottom bar
        {{wide, 768}, 1280, 720, {640, 360}, {wide / 2, 384}, true},
        {{wide, 768}, 1024, 768, {0, 96}, {0, 768}, true},
        {{wide, 768}, 1024, 768, {1024, 672}, {wide, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowWidth << "x" << c.windowHeight << " at (" << c.window.x
                                        << ", " << c.window.y << ")");
        Letterbox b = fitLetterbox(c.logical, c.windowWidth, c.windowHeight);
        Vec2 p = windowToLogical(b, c.logical, c.window);
        EXPECT_NEAR(p.x, c.points.x, 1e-2);
        EXPECT_NEAR(p.y, c.points.y, 1e-2);
        EXPECT_EQ(onPicture(c.logical, p), c.onPicture);
        // The way back is checked for points in the bars too, so neither mapping may clamp to the
        // picture.
        Vec2 back = logicalToWindow(b, c.logical, p);
        EXPECT_NEAR(back.x, c.window.x, 1e-2);
        EXPECT_NEAR(back.y, c.window.y, 1e-2);
    }
}

// A zero window side makes the scale zero, and dividing by it would give infinity; the last row
// has the zero in the logical size instead.
TEST(WindowLetterbox, EmptyWindowMapsToTheOriginInsteadOfInfinity) {
    const Size sizes[][2] = {{{1024, 768}, {0, 0}}, {{1024, 768}, {0, 600}}, {{0, 0}, {800, 600}}};
    for (const auto& s : sizes) {
        Letterbox b = fitLetterbox(s[0], s[1].width, s[1].height);
        Vec2 p = windowToLogical(b, s[0], {10, 10});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_EQ(b.width, 0);
    }
}

}  // namespace
}  // namespace lantern::platform
