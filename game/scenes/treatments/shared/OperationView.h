// The operation view shared by the discharge and irritation scenes: two enlarged eyes
// ("MataOperasi1.png"), one per eye, hidden at the eye at a small scale. The magnifier, carried
// over an eye whose eyelid shows, flies into it; the dimmer comes up and the view zooms out to
// its open place, where the scene's own tools work. Closing shrinks it back into the eye and
// flies the magnifier home. Where the views open is a small table; where they start is the eye.
#pragma once

#include <array>
#include <functional>

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"
#include "scenes/treatments/shared/Pipette.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

struct OperationViewLayout {
    std::array<lantern::Vec2, 2> openAt{lantern::Vec2{249, 250}, lantern::Vec2{759, 250}};  // design
    std::array<bool, 2> flipped{true, false};  // the left view is the right one mirrored
    lantern::Size eyeTarget{54, 73};           // the magnifier's target, centred on the eye
    float closedScale = 0.225f;
    float zoomSeconds = 0.85f;
    float flySeconds = 0.5f;      // magnifier into the eye, and home again
    float openDelay = 0.5f;       // the view waits for the magnifier
    float returnSeconds = 0.25f;  // a magnifier let go away from the eyes regrows this fast
    float regrowSeconds = 0.5f;   // after a view closed
    float carriedScale = 0.6f;
    int carriedZ = 6;
    int movingZ = 2;
    int viewZ = 2;
};

class OperationView {
public:
    static constexpr const char* kViewImage = "MataOperasi1.png";
    static constexpr const char* kIconImage = "IconLup.png";
    static constexpr const char* kToolImage = "Lup.png";

    struct Hooks {
        std::function<void(EyeSide)> openEye;  // hide that eye's eyelid
        std::function<void(EyeSide)> opening;  // the magnifier reached the eye; the view starts
        std::function<void(EyeSide)> opened;   // the view is open (activateOperation, unfreeze)
        std::function<void()> magnifierHome;   // the magnifier is back after a close (initLup)
        std::function<void()> freeze;
        std::function<void()> unfreeze;
    };
    struct Setup {
        lantern::Node* layer = nullptr;
        ToolPanel* panel = nullptr;
        int magnifier = -1;
        lantern::Sprite* dimmer = nullptr;
        std::array<lantern::Sprite*, 2> eyes{};
        std::array<lantern::Sprite*, 2> eyelids{};
        OperationViewLayout layout;
        Hooks hooks;
    };

    OperationView() = default;
    // Creates both views, hidden at their eyes.
    explicit OperationView(Setup setup);

    lantern::Sprite* view(EyeSide e) const { return views_[size_t(e)]; }
    // The side whose view is shown, or -1.
    int shownSide() const;
    bool isShown(EyeSide e) const;
    bool isClosing() const { return closing_; }
    void setClosing(bool v) { closing_ = v; }
    lantern::Rect eyeTarget(EyeSide e) const;  // layer coordinates, from the eye on screen
    lantern::Vec2 closedAt(EyeSide e) const;   // the eye's centre
    lantern::Vec2 openAt(EyeSide e) const;

    bool isCarried() const { return carried_; }
    bool tryPickUp(lantern::Vec2 touch);
    // Follows the finger; over an eye whose eyelid shows (the right eye first) the view opens.
    void follow(lantern::Vec2 touch);
    // Let go away from the eyes: frozen while it regrows at home, then unfreeze.
    void release();
    // Shrinks the shown view back into its eye and flies the magnifier home; the caller has
    // frozen the scene. magnifierHome and unfreeze follow.
    void close(EyeSide e);

private:
    void open(EyeSide e);
    lantern::Sprite* magnifier() const;
    void call(const std::function<void()>& fn) const {
        if (fn) fn();
    }

    Setup setup_;
    std::array<lantern::Sprite*, 2> views_{};
    bool carried_ = false;
    bool closing_ = false;
};
