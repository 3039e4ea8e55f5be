// The two tools of the squint and lazy-eye examinations and their touch rules: the torch of the
// pupil check, picked up while its tick is hidden and carried above the rest, and the glasses
// that open the sub-test, pressed by a touch that begins on them (the panel's press rule: judged
// against their resting box) and cancelled when the finger leaves them or carries the torch. The
// scene says what a release leads to.
#pragma once

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"
#include "scenes/treatments/shared/Torch.h"

class TorchAndGlasses {
public:
    static constexpr float kPressedScale = ToolPanel::kPressedScale;
    static constexpr int kHeldTorchZ = 1;  // while carried, the torch and its tick rise
    static constexpr int kHeldTickZ = 2;

    struct Setup {
        ToolPanel* panel = nullptr;
        Torch* torch = nullptr;
        int torchTick = -1;
        int glassesTool = -1;
        int glassesTick = -1;
    };
    // What a touch's end did.
    struct Release {
        bool pupilsNormal = false;    // the torch went back with both pupils normal: the step is done
        bool glassesPressed = false;  // ended on the glasses while pressed: open the sub-test
    };

    TorchAndGlasses() = default;
    explicit TorchAndGlasses(const Setup& setup) : setup_(setup) {}

    // Touches in layer coordinates.
    void began(lantern::Vec2 at);
    void moved(lantern::Vec2 at);
    Release ended(lantern::Vec2 at);

private:
    Setup setup_;
};
