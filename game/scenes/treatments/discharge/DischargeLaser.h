// The laser of the eye-discharge operation view: carried above an open view, it aims a dot
// ahead of the finger; held 1.5 s on a live germ the dot turns red, the beam flashes from the
// nozzle to the dot and the scene burns the germ. Moving off before then cancels the burn.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"
#include "scenes/treatments/shared/OperationView.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

struct LaserLayout {
    lantern::Vec2 fromTouch{-50, 50};      // the laser's place from the finger
    lantern::Vec2 dot{-141.5f, 310};       // in the laser's coordinates, aiming left (left view)
    lantern::Vec2 nozzle{0.184f, 0.816f};  // where the beam leaves the art, a fraction of its size
    float dotScale = 0.6f;
    lantern::Size dotSquare{5, 5};
    lantern::Size germSquare{50, 50};
    float aimSeconds = 1.5f;
    float flashGrowSeconds = 0.025f;
    float flashHoldSeconds = 0.1f;
    int carriedZ = 6;
};

class DischargeLaser {
public:
    static constexpr const char* kDotImage = "dotLaser.png";
    static constexpr const char* kBeamImage = "LaserKuning.png";

    struct Hooks {
        std::function<void(EyeSide, lantern::Vec2)> burn;  // bakarKiri / bakarKanan at the fire position
        std::function<void()> freeze;
        std::function<void()> unfreeze;
    };
    struct Setup {
        lantern::Node* layer = nullptr;
        ToolPanel* panel = nullptr;
        int tool = -1;
        const OperationView* views = nullptr;
        std::array<std::vector<lantern::Sprite*>, 2> germs;  // per view, tag 1 alive
        LaserLayout layout;
        Hooks hooks;
    };

    DischargeLaser() = default;
    explicit DischargeLaser(Setup setup);

    bool isCarried() const { return carried_; }
    bool isAiming() const { return aiming_; }
    lantern::Sprite* dot() const { return dot_; }
    lantern::Sprite* beam() const { return beam_; }
    // The dot's hit square in layer coordinates.
    lantern::Rect dotSquare() const;

    // On the laser while the view of `side` is open: picked up, aiming towards that view.
    bool tryPickUp(lantern::Vec2 touch, EyeSide side);
    void follow(lantern::Vec2 touch, bool frozen);
    void release(bool frozen);
    void tintDotBlack();

private:
    lantern::Sprite* icon() const;
    void stopAiming();
    void aimAt(EyeSide side, lantern::Sprite* germ);

    Setup setup_;
    lantern::Sprite* dot_ = nullptr;
    lantern::Sprite* beam_ = nullptr;
    float beamLength_ = 1;
    bool carried_ = false;
    bool aiming_ = false;
};
