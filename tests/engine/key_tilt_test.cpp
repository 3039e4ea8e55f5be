// Arrow keys as a tilt: gentle when pressed, full after a second held, level on release.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lantern/events.h"
#include "lantern/key_tilt.h"

using namespace lantern;

namespace {

// Drives a KeyTilt with presses, releases and steps of one sixtieth of a second, and compares
// samples as text. The expected values follow one ramp: 0.10 on the first sample after a press,
// then 0.90 more over a second, so the 31st gives 0.10 + 0.90 * 30/60 = 0.55 and the 61st gives
// 1.00. Every sample call moves the ramp on, so the loop counts matter as much as the checked
// values.
constexpr float kFrame = 1.0f / 60;

// A dash stands for no tilt at all, which the tests keep apart from a level "0.00 0.00".
std::string text(const std::optional<Vec2>& s) {
    if (!s) return "-";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f %.2f", double(s->x), double(s->y));
    return buf;
}

}  // namespace

TEST(KeyTilt, GrowsWhileHeldAndLevelsOnRelease) {
    KeyTilt tilt;
    EXPECT_EQ(text(tilt.sample(kFrame)), "-");
    tilt.press(kKeyUp);
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 0.10");
    for (int i = 0; i < 29; ++i) tilt.sample(kFrame);
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 0.55");  // half a second held
    for (int i = 0; i < 29; ++i) tilt.sample(kFrame);
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 1.00");
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 1.00");  // and no further
    tilt.release(kKeyUp);
    // Release gives one level sample first, and only then no tilt.
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 0.00");
    EXPECT_EQ(text(tilt.sample(kFrame)), "-");
}

TEST(KeyTilt, KeysCombineEachWithItsOwnRamp) {
    struct Case {
        const char* what;
        std::vector<int> pressed, pressedLater;  // the later ones half a second on
        const char* expected;                    // after one second
    } cases[] = {
        {"right and up together", {kKeyRight, kKeyUp}, {}, "1.00 1.00"},
        {"left, down joins later", {kKeyLeft}, {kKeyDown}, "-1.00 -0.55"},
        {"opposite keys cancel", {kKeyLeft, kKeyRight}, {}, "0.00 0.00"},
        {"the newer key of a pair wins less", {kKeyUp}, {kKeyDown}, "0.00 0.45"},
    };
    for (const Case& c : cases) {
        KeyTilt tilt;
        for (int k : c.pressed) tilt.press(k);
        for (int i = 0; i < 30; ++i) tilt.sample(kFrame);
        for (int k : c.pressedLater) tilt.press(k);
        for (int i = 0; i < 30; ++i) tilt.sample(kFrame);
        // The 61st sample for the first keys and the 31st for the later ones, so up then down
        // gives 1.00 - 0.55 = 0.45.
        EXPECT_EQ(text(tilt.sample(kFrame)), c.expected) << c.what;
    }
}

TEST(KeyTilt, ATapShorterThanAFrameTiltsOnceAndOtherKeysDoNothing) {
    KeyTilt tilt;
    tilt.press(kKeyDown);
    tilt.release(kKeyDown);
    // The press still counts at the next sample although the key is already up.
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 -0.10");
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 0.00");
    EXPECT_FALSE(KeyTilt::isArrow(kKeyBack));
    tilt.press(kKeyBack);
    EXPECT_EQ(text(tilt.sample(kFrame)), "-");
}

TEST(KeyTilt, ARepeatedPressKeepsTheRampAndReleaseAllLevels) {
    KeyTilt tilt;
    tilt.press(kKeyLeft);
    for (int i = 0; i < 60; ++i) tilt.sample(kFrame);
    tilt.press(kKeyLeft);  // a key repeat does not start the ramp again
    EXPECT_EQ(text(tilt.sample(kFrame)), "-1.00 0.00");
    tilt.releaseAll();
    EXPECT_FALSE(tilt.anyHeld());
    EXPECT_EQ(text(tilt.sample(kFrame)), "0.00 0.00");
    tilt.press(kKeyLeft);
    // After releaseAll the ramp starts again from its first step.
    EXPECT_EQ(text(tilt.sample(kFrame)), "-0.10 0.00");
}
