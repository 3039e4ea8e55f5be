// The laser's aim, the burn's 1.5 s and its cancel, the beam's flash.
#include "scenes/treatments/discharge/DischargeLaser.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

// Runs a timed burn through actions on three sprites. The constructor hangs a dot and a beam on
// the laser's icon, tryPickUp mirrors and lines them up for the open view, and follow tests the
// dot against live germs and starts the countdown through aimAt. The countdown has no timer field:
// it is delays running on the beam and the germ, with aiming_ marking it as started, so cancelling
// means stopping those actions. The scene takes part through the hooks.
constexpr lantern::Color3B kBlack{0, 0, 0};
constexpr lantern::Color3B kRed{255, 0, 0};

lantern::Rect squareAround(lantern::Vec2 c, lantern::Size s) {
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

}  // namespace

// With no icon this returns early and dot_ and beam_ stay null. tryPickUp then refuses, so
// carried_ stays false and aimAt is not reached with null sprites.
DischargeLaser::DischargeLaser(Setup setup) : setup_(std::move(setup)) {
    lantern::Sprite* laser = icon();
    if (!laser) return;
    auto dot = spriteOrEmpty(kDotImage);
    dot->setScale(setup_.layout.dotScale);
    dot->setColor(kBlack);
    dot->setVisible(false);
    dot_ = laser->add(dot, 1);
    auto beam = spriteOrEmpty(kBeamImage);
    // Anchored at its left middle, the beam grows out of the nozzle when its x scale rises,
    // instead of spreading both ways.
    beam->setAnchorPoint({0, 0.5f});
    beam->setScale(0);
    beam->setVisible(false);
    beam_ = laser->add(beam, 0);
}

lantern::Sprite* DischargeLaser::icon() const { return setup_.panel ? setup_.panel->icon(setup_.tool) : nullptr; }

lantern::Rect DischargeLaser::dotSquare() const {
    if (!dot_ || !setup_.layer) return {};
    const lantern::Vec2 c = setup_.layer->convertToNodeSpace(dot_->worldBoundingBox().center());
    return squareAround(c, setup_.layout.dotSquare);
}

bool DischargeLaser::tryPickUp(lantern::Vec2 touch, EyeSide side) {
    lantern::Sprite* laser = icon();
    if (!laser || !dot_ || carried_ || !setup_.panel->holds(setup_.tool, touch)) return false;
    setup_.panel->pickUp(setup_.tool, false, setup_.layout.carriedZ);
    carried_ = true;
    dot_->setVisible(true);
    // The right view's laser is the left one mirrored: it aims to the right.
    const bool mirrored = side == EyeSide::Right;
    laser->setFlippedX(mirrored);
    const lantern::Size art = laser->contentSize();
    const LaserLayout& l = setup_.layout;
    const lantern::Vec2 dotAt{mirrored ? art.width - l.dot.x : l.dot.x, l.dot.y};
    const lantern::Vec2 nozzle{art.width * (mirrored ? 1 - l.nozzle.x : l.nozzle.x), art.height * l.nozzle.y};
    dot_->setPosition(dotAt);
    const lantern::Vec2 ray = dotAt - nozzle;
    beam_->setPosition(nozzle);
    // The beam art points along +x, so it is turned to the ray from nozzle to dot and later
    // stretched to the ray's length. With laser art of 200 by 200 aiming left, the nozzle is at
    // (36.8, 163.2), the ray is (-178.3, 146.8) and its length about 231; a beam 100 wide would
    // get beamLength_ 2.31.
    beam_->setRotation(float(-std::atan2(ray.y, ray.x) * 180 / std::numbers::pi));
    const float w = beam_->contentSize().width;
    beamLength_ = w > 0 ? std::hypot(ray.x, ray.y) / w : 1;
    return true;
}

void DischargeLaser::stopAiming() {
    aiming_ = false;
    if (dot_) dot_->stopAllActions();
    tintDotBlack();
    // Stops whatever runs on the germs of both views, not just the burn, so any other animation
    // put on a germ would end here too.
    for (const auto& view : setup_.germs) {
        for (lantern::Sprite* g : view) {
            if (g) g->stopAllActions();
        }
    }
}

void DischargeLaser::tintDotBlack() {
    if (dot_) dot_->setColor(kBlack);
}

void DischargeLaser::follow(lantern::Vec2 touch, bool frozen) {
    lantern::Sprite* laser = icon();
    if (!carried_ || !laser || !setup_.views) return;
    laser->setPosition(touch + setup_.layout.fromTouch);
    const lantern::Rect aim = dotSquare();
    for (size_t i = 0; i < 5; ++i) {
        for (EyeSide side : {EyeSide::Left, EyeSide::Right}) {
            const auto& germs = setup_.germs[size_t(side)];
            if (!setup_.views->isShown(side) || i >= germs.size() || !germs[i]) continue;
            lantern::Sprite* g = germs[i];
            const lantern::Vec2 c = setup_.layer->convertToNodeSpace(g->worldBoundingBox().center());
            // Both squares are centred in layer coordinates, so with sizes 5 and 50 they overlap
            // while the centres are less than 27.5 apart on both axes.
            if (g->tag() != 1 || !squareAround(c, setup_.layout.germSquare).intersects(aim)) continue;
            // Further moves over a germ must not restart the 1.5 s, so aimAt runs only when no
            // countdown is under way.
            if (!aiming_) aimAt(side, g);
            return;
        }
    }
    // The beam's last step calls unfreeze; stopping its sequence while frozen would lose that
    // call.
    if (frozen) return;
    stopAiming();
    if (beam_) beam_->stopAllActions();
}

void DischargeLaser::aimAt(EyeSide side, lantern::Sprite* germ) {
    const LaserLayout& l = setup_.layout;
    aiming_ = true;
    dot_->runAction(lantern::tintTo(l.aimSeconds, kRed));
    beam_->stopAllActions();
    beam_->setScale(0);
    auto call = [](const std::function<void()>& fn) {
        return lantern::callFunc([fn] {
            if (fn) fn();
        });
    };
    beam_->runAction(
        lantern::sequence({lantern::delay(l.aimSeconds), call(setup_.hooks.freeze), lantern::show(),
                           lantern::scaleTo(l.flashGrowSeconds, beamLength_, 1), lantern::delay(l.flashHoldSeconds),
                           lantern::scaleTo(l.flashGrowSeconds, 0), lantern::hide(), call(setup_.hooks.unfreeze)}));
    const lantern::Vec2 fireAt = germ->position();
    // The callback holds this, so the object must stay at the same address while the action can
    // run. The fire position is copied beforehand.
    germ->runAction(lantern::sequence({lantern::delay(l.aimSeconds), lantern::callFunc([this, side, fireAt] {
                                           // The dot no longer rests on a live germ: the next one it
                                           // meets arms again without a detour over the bare eye.
                                           aiming_ = false;
                                           if (setup_.hooks.burn) setup_.hooks.burn(side, fireAt);
                                       }),
                                       lantern::hide()}));
}

void DischargeLaser::release(bool frozen) {
    if (!carried_) return;
    carried_ = false;
    stopAiming();
    if (beam_) {
        if (beam_->isVisible()) {
            beam_->setVisible(false);
        } else {
            // A hidden beam may still be in its delay; stopping it keeps the freeze from firing
            // after the laser is put back.
            beam_->stopAllActions();
        }
    }
    if (frozen && setup_.hooks.unfreeze) setup_.hooks.unfreeze();
    if (dot_) dot_->setVisible(false);
    setup_.panel->putBack(setup_.tool);
    icon()->setFlippedX(false);
}
