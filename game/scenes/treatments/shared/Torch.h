// The examination torch shared by the squint, lazy-eye and severe short-sight scenes: a tool of
// the panel that, while carried, aims a light square at the eye zones, and the pupil tick that
// narrows a lit pupil to its normal size. Picking up and putting back are the panel's. The zones
// stand on the eyes as drawn, wherever the figure puts them.
#pragma once

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

class Torch {
public:
    static constexpr const char* kIconImage = "IconSenter.png";
    static constexpr const char* kToolImage = "AlatSenter.png";
    static constexpr const char* kPupilSound = "sfx/done_effect1";
    // The light it casts while held: a soft pool over the light square, under the torch, bright
    // while it reaches an eye and faint elsewhere. Drawing only: the zones decide what is lit.
    static constexpr const char* kLightImage = "CahayaSenter.png";
    static constexpr unsigned char kLightOnEye = 255;
    static constexpr unsigned char kLightElsewhere = 110;

    // While held the torch stands to the upper left of the finger, drawn smaller.
    static constexpr lantern::Vec2 kHoldOffset{-70, 50};
    static constexpr float kHeldScale = 0.7f;
    // The light square, lower-left corner relative to the touch: below and left of the head.
    static constexpr lantern::Rect kLightFromTouch{-180, 70, 100, 100};
    // An eye zone: this wide, centred on its eye's drawn centre, from the eye's lower lid (the
    // drawn eye's bottom edge, so light on the cheek lights nothing) up to kZoneAbove above
    // the centre.
    static constexpr float kZoneWidth = 100;
    static constexpr float kZoneAbove = 100;

    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kPupilStep = 0.01f;
    static constexpr float kNormalPupil = 1.0f;

    struct Setup {
        ToolPanel* panel = nullptr;           // the panel holding the torch
        int tool = -1;                        // its index there (icon kIconImage, carried kToolImage)
        lantern::Sprite* pupilA = nullptr;    // on eye A, scaled by CustomVar::scalePupilKiri
        lantern::Sprite* pupilB = nullptr;    // on eye B, scaled by CustomVar::scalePupilKanan
        const lantern::Node* eyeA = nullptr;  // the eyes the zones stand on; without one, it is never lit
        const lantern::Node* eyeB = nullptr;
        // Squint and lazy eye regrow it; severe short sight places it back at scale 1.
        ToolPanel::Return release = ToolPanel::Return::Regrow;
    };

    Torch() = default;
    explicit Torch(const Setup& setup);

    // The light square in layer coordinates, where the touches are.
    static lantern::Rect lightSquare(lantern::Vec2 touch);

    // Picks the torch up when the touch lies on it and the pupils are still wide: the panel's
    // pick-up, then the hold place. The caller adds its own conditions (the tick).
    bool tryPickUp(lantern::Vec2 touch);
    // While held: follows the finger at the held scale and aims the light.
    void follow(lantern::Vec2 touch);
    // Lets go: the panel puts it back; held and both light flags cleared. True when both pupils
    // are normal, so the caller marks the step done.
    bool release();

    // One pupil tick (cekPupil): each lit pupil narrows by one step down to normal, with one
    // "sfx/done_effect1" per pupil the first time; the shared scales follow.
    void cekPupil();

    bool isHeld() const { return held_; }
    bool lightOnA() const { return lightA_; }
    bool lightOnB() const { return lightB_; }
    bool pupilsNormal() const { return pupilsNormal_; }
    lantern::Sprite* icon() const;
    // The light's sprite (a child of the torch), null until the torch is first picked up.
    lantern::Sprite* light() const { return light_; }

private:
public:
    // The eye's zone (see kZoneWidth) in the torch's layer; empty without the eye.
    lantern::Rect zoneOn(const lantern::Node* eye) const;

private:
    bool lights(const lantern::Rect& light, const lantern::Node* eye) const;
    // Narrows one pupil; returns its new scale.
    float narrow(lantern::Sprite* pupil, float scale, bool& sounded);
    // Shows the light centred on the light square of `touch` (layer coordinates).
    void shine(lantern::Vec2 touch);

    lantern::Sprite* light_ = nullptr;

    ToolPanel* panel_ = nullptr;
    int tool_ = -1;
    lantern::Sprite* pupilA_ = nullptr;
    lantern::Sprite* pupilB_ = nullptr;
    const lantern::Node* eyeA_ = nullptr;
    const lantern::Node* eyeB_ = nullptr;
    ToolPanel::Return return_ = ToolPanel::Return::Regrow;

    bool held_ = false;
    bool lightA_ = false, lightB_ = false;
    bool soundedA_ = false, soundedB_ = false;
    bool pupilsNormal_ = false;
};
