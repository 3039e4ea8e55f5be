// The severe short sight's eye-muscle test: two joystick pads, each steering one object toward
// its target beside an eye; a knob let go with its object within 14 of the target snaps it there,
// and both sides done set the test's mark and lead back to the examination.
#pragma once

#include <string>

#include "scenes/treatments/severe/SevereSubTest.h"
#include "scenes/treatments/shared/JoystickPad.h"

class SceneRabunBerat3TestOtotMata : public SevereSubTest {
public:
    static constexpr int kToExamination = kToMainScene;
    static constexpr float kTickSeconds = 0.015f;
    static constexpr float kStepUnit = 9;  // knob offset per object step per tick
    // Target minus object, truncated, at most this on each axis: wide enough that a first
    // release in a window lands (it was 14).
    static constexpr int kReach = 28;
    static constexpr int kAlmostReach = 2 * kReach;  // nearer than this but not in reach: the "almost" cue
    static constexpr float kSnapSeconds = 0.15f;
    static constexpr float kRefuseSeconds = 0.5f;  // after a release, touches are refused this long
    // Each target stands this far outward of its eye's centre, at the eye's height, so that it is
    // beside the eye as our figure draws it (left of eye A, right of eye B).
    static constexpr float kTargetBesideEye = 120;

    // An object's box, in the layer's coordinates.
    struct Box {
        float minX, maxX, minY, maxY;
    };

    SceneRabunBerat3TestOtotMata();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunBerat3TestOtotMata"; }

    // The tick, every 0.015 s from the opening on: both objects step by their knobs' offsets.
    void moveLeftObject(float dt);
    void cekKiri();
    void cekKanan();

    const JoystickPad& leftPad() const { return left_.pad; }
    const JoystickPad& rightPad() const { return right_.pad; }
    lantern::Sprite* leftObject() const { return left_.object; }
    lantern::Sprite* rightObject() const { return right_.object; }
    lantern::Sprite* leftTarget() const { return left_.target; }
    lantern::Sprite* rightTarget() const { return right_.target; }
    bool leftDone() const { return left_.done; }
    bool rightDone() const { return right_.done; }
    bool draggingLeft() const { return left_.dragging; }
    bool draggingRight() const { return right_.dragging; }
    Box leftBox() const;
    Box rightBox() const;

protected:
    // The hint points at the knob (object) still to be brought home.
    lantern::Node* hintTarget() override;
    void resetFlags() override;
    void build() override;
    void afterOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    void onTouchCancelled(const lantern::Touch& touch) override { onTouchEnded(touch); }

private:
    struct Side {
        JoystickPad pad;
        lantern::Sprite* object = nullptr;
        lantern::Sprite* target = nullptr;
        bool dragging = false;
        bool done = false;
    };

    // The targets beside the eyes of the patient where it stands.
    void placeTargets();
    void step(Side& side, const Box& box);
    void cek(Side& side, const SparkleStyle& sparkle);

    Side left_, right_;
};
