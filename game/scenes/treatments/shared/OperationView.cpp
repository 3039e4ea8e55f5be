// The operation view's opening from the magnifier, and its closing back into the eye.
#include "scenes/treatments/shared/OperationView.h"

#include <utility>

#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

// The setup is moved into its member first because closedAt() reads it there. Both views start
// hidden, at the closed scale over their eyes, ready to grow; without a layer none are made.
OperationView::OperationView(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.layer) return;
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        auto v = spriteOrEmpty(kViewImage);
        v->setFlippedX(setup_.layout.flipped[size_t(e)]);
        v->setScale(setup_.layout.closedScale);
        v->setVisible(false);
        v->setPosition(closedAt(e));
        views_[size_t(e)] = setup_.layer->add(v, setup_.layout.viewZ);
    }
}

lantern::Sprite* OperationView::magnifier() const {
    return setup_.panel ? setup_.panel->icon(setup_.magnifier) : nullptr;
}

// Gives the shown view's side as a number, the left one first if both are visible, or -1 when
// neither is.
int OperationView::shownSide() const {
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        if (isShown(e)) return int(e);
    }
    return -1;
}

bool OperationView::isShown(EyeSide e) const {
    const lantern::Sprite* v = view(e);
    return v && v->isVisible();
}

// Measured from the eye on each call, so it follows an eye that has moved. Without an eye it gives
// the open position, and the view then grows in place.
lantern::Vec2 OperationView::closedAt(EyeSide e) const {
    const lantern::Sprite* eye = setup_.eyes[size_t(e)];
    if (!eye || !setup_.layer) return openAt(e);
    return setup_.layer->convertToNodeSpace(eye->worldBoundingBox().center());
}

lantern::Vec2 OperationView::openAt(EyeSide e) const {
    const lantern::Vec2 at = setup_.layout.openAt[size_t(e)];
    return GlobalVar::design(at.x, at.y);
}

// The layout sets the size, not the eye's sprite. A target of 80 by 60 around (300, 400) starts at
// (260, 370).
lantern::Rect OperationView::eyeTarget(EyeSide e) const {
    const lantern::Vec2 c = closedAt(e);
    const lantern::Size s = setup_.layout.eyeTarget;
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

bool OperationView::tryPickUp(lantern::Vec2 touch) {
    lantern::Sprite* m = magnifier();
    // A magnifier that is already carried can't be picked up again. A non-null magnifier also
    // means there is a panel, which the calls below rely on.
    if (!m || carried_ || !setup_.panel->holds(setup_.magnifier, touch)) return false;
    setup_.panel->pickUp(setup_.magnifier, false, setup_.layout.carriedZ);
    m->setScale(setup_.layout.carriedScale);
    carried_ = true;
    return true;
}

void OperationView::follow(lantern::Vec2 touch) {
    lantern::Sprite* m = magnifier();
    if (!carried_ || !m) return;
    m->setLocalZOrder(setup_.layout.movingZ);
    m->setPosition(touch);
    // Only an eye whose eyelid is visible can open. The right one is tried first, and the return
    // keeps one move from opening both when the magnifier touches the two targets.
    for (EyeSide e : {EyeSide::Right, EyeSide::Left}) {
        const lantern::Sprite* lid = setup_.eyelids[size_t(e)];
        if (lid && lid->isVisible() && m->boundingBox().intersects(eyeTarget(e))) {
            open(e);
            return;
        }
    }
}

void OperationView::open(EyeSide e) {
    const OperationViewLayout& l = setup_.layout;
    if (setup_.hooks.opening) setup_.hooks.opening(e);
    call(setup_.hooks.freeze);
    if (setup_.dimmer) {
        // A fade left over from close() would go on darkening or clearing the dimmer, and a
        // finished one leaves it transparent, so the fade is stopped and full opacity restored.
        setup_.dimmer->stopAllActions();
        setup_.dimmer->setVisible(true);
        setup_.dimmer->setOpacity(255);
    }
    // Cleared now so that the finger's later release() does nothing; otherwise it would send the
    // magnifier back to the panel while it flies to the eye.
    carried_ = false;
    // The eyelid opens as the flight starts, and the magnifier hides once it reaches the eye.
    magnifier()->runAction(lantern::sequence({lantern::callFunc([this, e] {
                                                  if (setup_.hooks.openEye) setup_.hooks.openEye(e);
                                              }),
                                              lantern::moveTo(l.flySeconds, closedAt(e)), lantern::hide()}));
    lantern::Sprite* v = view(e);
    v->setPosition(closedAt(e));
    v->setScale(l.closedScale);
    // Runs beside the magnifier's flight: the view stays hidden for openDelay, then moves and
    // grows together. The opened hook comes last, when the view is at full size.
    v->runAction(lantern::sequence(
        {lantern::delay(l.openDelay), lantern::show(),
         lantern::spawn({lantern::moveTo(l.zoomSeconds, openAt(e)), lantern::scaleTo(l.zoomSeconds, 1)}),
         lantern::callFunc([this, e] {
             if (setup_.hooks.opened) setup_.hooks.opened(e);
         })}));
}

// Handles a magnifier let go without reaching an eye. After open() it is no longer carried, so
// this returns at once.
void OperationView::release() {
    lantern::Sprite* m = magnifier();
    if (!carried_ || !m) return;
    carried_ = false;
    call(setup_.hooks.freeze);
    setup_.panel->putBack(setup_.magnifier, ToolPanel::Return::Regrow, setup_.layout.returnSeconds);
    // Waits as long as the return given to putBack(), so unfreeze is called when that time is
    // over.
    m->runAction(lantern::sequence(
        {lantern::delay(setup_.layout.returnSeconds), lantern::callFunc([this] { call(setup_.hooks.unfreeze); })}));
}

void OperationView::close(EyeSide e) {
    const OperationViewLayout& l = setup_.layout;
    closing_ = true;
    // Lasts as long as the view's shrinking, so both end together.
    if (setup_.dimmer) setup_.dimmer->runAction(lantern::fadeOut(l.zoomSeconds));
    view(e)->runAction(lantern::sequence(
        {lantern::spawn({lantern::moveTo(l.zoomSeconds, closedAt(e)), lantern::scaleTo(l.zoomSeconds, l.closedScale)}),
         lantern::hide()}));
    lantern::Sprite* m = magnifier();
    const lantern::Vec2 home = setup_.panel->tools().at(size_t(setup_.magnifier)).home;
    // The magnifier was hidden at the eye by open(), so it waits for the view to shrink, appears
    // there and flies home. It then drops to scale 0 and grows back with a slight overshoot. With
    // 0.5 s of zoom, 0.3 s of flight and 0.2 s of regrowth, unfreeze comes after 1 s.
    m->runAction(lantern::sequence({lantern::delay(l.zoomSeconds), lantern::show(), lantern::moveTo(l.flySeconds, home),
                                    lantern::callFunc([this] { call(setup_.hooks.magnifierHome); }),
                                    lantern::callFuncN([](lantern::Node* n) { n->setScale(0); }),
                                    lantern::easeBackOut(lantern::scaleTo(l.regrowSeconds, 1)),
                                    lantern::callFunc([this] { call(setup_.hooks.unfreeze); }), lantern::place(home)}));
}
