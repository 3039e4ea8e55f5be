// The eye-drop pipette shared by the discharge and irritation scenes: a tool of the panel that is
// carried to a drop target over an eye, arms there, releases a drop on each tap of its bulb,
// fades that eye's redness by one step a drop, and glides to the other eye when the first is done.
// The targets and the armed places are computed from where the eyes really are on screen.
#pragma once

#include <array>
#include <functional>

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

enum class Mouth;

// Which eye: 0 the left one on screen (eye A), 1 the right one (eye B).
enum class EyeSide { Left = 0, Right = 1 };
inline EyeSide otherEye(EyeSide e) { return e == EyeSide::Left ? EyeSide::Right : EyeSide::Left; }

struct PipetteLayout {
    lantern::Size target{100, 100};          // drop target, centred on the eye
    lantern::Rect bulb{0, 22, 50, 50};       // the tap square, from the pipette's position
    lantern::Vec2 tipFromPipette{-50, -90};  // where the drop leaves the glass (the art's tip)
    float fall = 55;                         // the drop falls this far onto the eye's centre
    float fallSeconds = 0.35f;
    float glideSeconds = 0.5f;  // to the eye, to the other eye, home
    int redStep = 64;           // four drops an eye: 255, 191, 127, 63, 0
    int carriedZ = -1;          // raised to this while carried (-1: stays)
    int movingZ = -1;           // its z-order while it follows the finger (-1: unchanged)
    int dropZ = 5;
};

class Pipette {
public:
    static constexpr const char* kIconImage = "IconPipet1.png";
    static constexpr const char* kToolImage = "AlatPipet1.png";
    static constexpr const char* kSqueezedImage = "AlatPipet2.png";
    static constexpr const char* kDropImage = "AirPipet.png";
    static constexpr int kFullRedness = 255;

    struct Hooks {
        std::function<void(EyeSide)> openEye;      // hide that eye's eyelid
        std::function<void(EyeSide)> eyeFinished;  // its last drop: e.g. the eyelid back
        std::function<void()> bothDone;            // the eighth drop; the pipette flies home
        std::function<void(Mouth)> setMouth;
        std::function<void()> freeze;
        std::function<void()> unfreeze;
    };
    struct Setup {
        lantern::Node* layer = nullptr;
        ToolPanel* panel = nullptr;
        int tool = -1;
        std::array<lantern::Sprite*, 2> eyes{};
        std::array<lantern::Sprite*, 2> redness{};  // overlays whose opacity follows the redness
        PipetteLayout layout;
        Hooks hooks;
    };

    Pipette() = default;
    explicit Pipette(Setup setup);

    // In layer coordinates, from the eyes' places on screen now.
    lantern::Rect dropTarget(EyeSide eye) const;
    lantern::Vec2 armedAt(EyeSide eye) const;
    lantern::Rect bulbSquare() const;

    // Picks the pipette up when the touch lies on it (the caller checks the step's conditions).
    bool tryPickUp(lantern::Vec2 touch);
    // Carried: follows the finger; over a drop target it glides there and arms.
    void follow(lantern::Vec2 touch);
    // Let go away from the targets: back to the panel. Does nothing when armed.
    void release();
    // While armed every touch is the pipette's: a tap on the bulb releases a drop. True when armed.
    bool tap(lantern::Vec2 touch);
    // The bookkeeping after each drop (initPipet).
    void initPipet();

    bool isCarried() const { return carried_; }
    bool isArmed() const { return armed_; }
    bool hasEye() const { return hasEye_; }
    EyeSide dropEye() const { return eye_; }
    int redness(EyeSide eye) const { return red_[size_t(eye)]; }
    lantern::Sprite* icon() const;

private:
    void arm(EyeSide eye);
    void drop();
    lantern::Sprite* eye(EyeSide e) const { return setup_.eyes[size_t(e)]; }
    void call(const std::function<void()>& fn) const {
        if (fn) fn();
    }

    Setup setup_;
    bool carried_ = false;
    bool armed_ = false;
    bool hasEye_ = false;
    EyeSide eye_ = EyeSide::Left;
    std::array<int, 2> red_{kFullRedness, kFullRedness};
};
