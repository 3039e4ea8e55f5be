// The pipette's carry, arming, drops and the glide from eye to eye.
#include "scenes/treatments/shared/Pipette.h"

#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/clinic/PatientFigure.h"

namespace {

// Takes the pipette from the panel to an eye and runs its drop cycle there. Touches pass through
// tryPickUp and follow until the pipette overlaps a drop target; arm then trades carried_ for
// armed_, and from there a tap on the bulb leads to drop, whose falling sprite ends by calling
// initPipet. That step lowers the eye's redness and leaves the pipette armed, sends it to the
// other eye or sends it home. The freeze and unfreeze hooks bracket the fall and those later
// glides.
constexpr const char* kDropSound = "sfx/pop";

}  // namespace

Pipette::Pipette(Setup setup) : setup_(std::move(setup)) {}

lantern::Sprite* Pipette::icon() const { return setup_.panel ? setup_.panel->icon(setup_.tool) : nullptr; }

lantern::Rect Pipette::dropTarget(EyeSide e) const {
    const lantern::Size size = setup_.layout.target;
    if (!eye(e) || !setup_.layer) return {};
    const lantern::Vec2 centre = setup_.layer->convertToNodeSpace(eye(e)->worldBoundingBox().center());
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// Works backwards from where the drop must land. With the default layout and an eye centred at
// (300, 400), the pipette stands at (350, 545), its tip is at (300, 455), and the fall of 55 ends
// on the centre.
lantern::Vec2 Pipette::armedAt(EyeSide e) const {
    const PipetteLayout& l = setup_.layout;
    const lantern::Rect target = dropTarget(e);
    return target.center() - l.tipFromPipette + lantern::Vec2{0, l.fall};
}

lantern::Rect Pipette::bulbSquare() const {
    const lantern::Sprite* p = icon();
    if (!p) return {};
    const lantern::Rect& b = setup_.layout.bulb;
    return {p->position() + b.origin, b.size};
}

bool Pipette::tryPickUp(lantern::Vec2 touch) {
    lantern::Sprite* p = icon();
    if (!p || carried_ || armed_ || !setup_.panel->holds(setup_.tool, touch)) return false;
    setup_.panel->pickUp(setup_.tool, false, setup_.layout.carriedZ);
    carried_ = true;
    return true;
}

void Pipette::follow(lantern::Vec2 touch) {
    lantern::Sprite* p = icon();
    if (!carried_ || !p) return;
    if (setup_.layout.movingZ >= 0) p->setLocalZOrder(setup_.layout.movingZ);
    p->setPosition(touch);
    // Left is tested first, so a pipette touching both targets arms over the left eye.
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        if (p->boundingBox().intersects(dropTarget(e))) {
            arm(e);
            return;
        }
    }
}

// Clearing carried_ makes a later release do nothing, so lifting the finger can't send an armed
// pipette back to the panel. The openEye hook waits until the glide has landed.
void Pipette::arm(EyeSide e) {
    carried_ = false;
    armed_ = true;
    hasEye_ = true;
    eye_ = e;
    icon()->runAction(
        lantern::sequence({lantern::moveTo(setup_.layout.glideSeconds, armedAt(e)), lantern::callFunc([this, e] {
                               if (setup_.hooks.openEye) setup_.hooks.openEye(e);
                           })}));
}

void Pipette::release() {
    if (!carried_) return;
    carried_ = false;
    setup_.panel->putBack(setup_.tool);
}

bool Pipette::tap(lantern::Vec2 touch) {
    if (!armed_) return false;
    if (bulbSquare().contains(touch)) drop();
    return true;
}

void Pipette::drop() {
    call(setup_.hooks.freeze);
    ZuvoAudio::playEffect(kDropSound, false);
    lantern::Sprite* p = icon();
    ZuvoRes::initSprite(p, kSqueezedImage);
    auto drop = spriteOrEmpty(kDropImage);
    drop->setPosition(p->position() + setup_.layout.tipFromPipette);
    auto mouth = [this](Mouth m) {
        return lantern::callFunc([this, m] {
            if (setup_.hooks.setMouth) setup_.hooks.setMouth(m);
        });
    };
    setup_.layer->add(drop, setup_.layout.dropZ)
        ->runAction(lantern::sequence({mouth(Mouth::Startled),
                                       lantern::moveBy(setup_.layout.fallSeconds, {0, -setup_.layout.fall}),
                                       mouth(Mouth::InPain), lantern::callFunc([this] {
                                           // Unfreeze must come before initPipet, which may freeze
                                           // again for a glide; in the other order this call would
                                           // lift that new freeze at once.
                                           call(setup_.hooks.unfreeze);
                                           initPipet();
                                       }),
                                       lantern::removeSelf()}));
}

void Pipette::initPipet() {
    lantern::Sprite* p = icon();
    ZuvoRes::initSprite(p, kToolImage);
    const EyeSide e = hasEye_ ? eye_ : EyeSide::Right;
    int& red = red_[size_t(e)];
    red -= setup_.layout.redStep;
    // With the default step the stored redness goes 255, 191, 127, 63, then -1, which is clamped
    // to 0 and finishes the eye. A step that lands exactly on 0 needs one more drop to get here.
    if (red < 0) {
        red = 0;
        hasEye_ = false;
        armed_ = false;
        if (setup_.hooks.eyeFinished) setup_.hooks.eyeFinished(e);
        call(setup_.hooks.freeze);
        const EyeSide other = otherEye(e);
        if (red_[size_t(other)] != 0) {
            armed_ = true;
            hasEye_ = true;
            eye_ = other;
            p->runAction(lantern::sequence(
                {lantern::moveTo(setup_.layout.glideSeconds, armedAt(other)), lantern::callFunc([this, other] {
                     call(setup_.hooks.unfreeze);
                     if (setup_.hooks.openEye) setup_.hooks.openEye(other);
                 })}));
        } else {
            setup_.panel->settle(setup_.tool);
            const lantern::Vec2 home = setup_.panel->tools().at(size_t(setup_.tool)).home;
            p->runAction(lantern::sequence({lantern::moveTo(setup_.layout.glideSeconds, home),
                                            lantern::callFunc([this] { call(setup_.hooks.unfreeze); })}));
            call(setup_.hooks.bothDone);
        }
    }
    // The clamp above matters to this cast: -1 would wrap to 255 and show the overlay at full
    // strength.
    if (lantern::Sprite* overlay = setup_.redness[size_t(e)]) overlay->setOpacity(uint8_t(red));
}
