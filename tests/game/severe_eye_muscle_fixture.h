// The eye-muscle test played headless: a finger on a knob held at an offset from its home, the
// release, and an object steered onto its target as a child would (fast, then gently, let go).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lantern/sprite.h"
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"
#include "treatment_test_support.h"

namespace eyemuscle {

using Scene = SceneRabunBerat3TestOtotMata;

enum class Side { Left, Right };

class EyeMuscleWorld : public treatmenttest::SceneWorld<Scene> {
public:
    explicit EyeMuscleWorld(lantern::Size screen = {1024, 768}) : SceneWorld(screen) {}

    const JoystickPad& pad(Side side) const { return side == Side::Left ? s->leftPad() : s->rightPad(); }
    lantern::Sprite* object(Side side) const { return side == Side::Left ? s->leftObject() : s->rightObject(); }
    lantern::Sprite* target(Side side) const { return side == Side::Left ? s->leftTarget() : s->rightTarget(); }
    bool done(Side side) const { return side == Side::Left ? s->leftDone() : s->rightDone(); }
    Scene::Box box(Side side) const { return side == Side::Left ? s->leftBox() : s->rightBox(); }

    // The finger down on the knob and moved to home + offset.
    void grab(Side side, lantern::Vec2 offset) {
        press(pad(side).home());
        slide(pad(side).home() + offset);
    }
    void letGo(Side side) { lift(pad(side).knob()->position()); }
    // Let go and wait out the return home and the refusal.
    void letGoAndSettle(Side side) {
        letGo(side);
        w.seconds(Scene::kRefuseSeconds + 0.05f);
    }

    // Knob offsets toward the target: 45 (5 a tick) while far, 9 (1 a tick) when near, then let go.
    void steerOnto(Side side) {
        auto towards = [](float gap, float near) { return std::abs(gap) <= 2 ? 0.f : std::copysign(near, gap); };
        grab(side, {});
        for (int frame = 0; frame < 600; ++frame) {
            const lantern::Vec2 gap = target(side)->position() - object(side)->position();
            if (std::abs(gap.x) <= 2 && std::abs(gap.y) <= 2) break;
            const float nx = std::abs(gap.x) > 20 ? 45.f : 9.f, ny = std::abs(gap.y) > 20 ? 45.f : 9.f;
            slide(pad(side).home() + lantern::Vec2{towards(gap.x, nx), towards(gap.y, ny)});
        }
        letGoAndSettle(side);
    }

    // Each object inside its box.
    bool insideBox(Side side) const {
        const lantern::Vec2 p = object(side)->position();
        const Scene::Box b = box(side);
        return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
    }
};

}  // namespace eyemuscle
