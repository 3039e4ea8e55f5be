/*
 * Holds the pipette, views and tweezers for a scene and routes the finger's moves and releases to
 * whichever piece carried_ names. The setup builders connect the pieces back to the frame through
 * hooks, so a piece can act on the scene without knowing its class. The eyelid and redness
 * pointers are copied into the setups, so they must be in place before a setup is built.
 */
#include "scenes/treatments/shared/OperationFrame.h"

#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

void OperationFrame::resetOperationPieces() {
    pipette_ = Pipette();
    views_ = OperationView();
    tweezers_ = TweezersTray();
    carried_ = Carried::None;
    eyelids_ = {};
    redness_ = {};
}

void OperationFrame::showEyelid(EyeSide e, bool shown) {
    // A null eyelid is skipped, so this may run right after resetOperationPieces.
    if (lantern::Sprite* lid = eyelids_[size_t(e)]) lid->setVisible(shown);
}

Pipette::Setup OperationFrame::pipetteSetup(int tool) {
    Pipette::Setup s;
    s.layer = this;
    s.panel = &toolPanel_;
    s.tool = tool;
    s.eyes = {eyeA(), eyeB()};
    s.redness = redness_;
    s.hooks.openEye = [this](EyeSide e) { showEyelid(e, false); };
    s.hooks.eyeFinished = [this](EyeSide e) { showEyelid(e, true); };
    s.hooks.setMouth = [this](Mouth m) { figure_.setMouth(m); };
    s.hooks.freeze = [this] { freezing(); };
    s.hooks.unfreeze = [this] { unfreeze(); };
    return s;
}

OperationView::Setup OperationFrame::viewSetup(int magnifier) {
    OperationView::Setup s;
    s.layer = this;
    s.panel = &toolPanel_;
    s.magnifier = magnifier;
    s.dimmer = dimmer_;
    s.eyes = {eyeA(), eyeB()};
    s.eyelids = eyelids_;
    s.hooks.openEye = [this](EyeSide e) { showEyelid(e, false); };
    s.hooks.opened = [this](EyeSide) {
        activateOperation();
        unfreeze();
    };
    s.hooks.magnifierHome = [this] { initLup(); };
    s.hooks.freeze = [this] { freezing(); };
    s.hooks.unfreeze = [this] { unfreeze(); };
    return s;
}

TweezersTray::Setup OperationFrame::tweezersSetup(int tool) {
    TweezersTray::Setup s;
    s.layer = this;
    s.panel = &toolPanel_;
    s.tool = tool;
    s.hooks.unfreeze = [this] { unfreeze(); };
    return s;
}

lantern::Sprite* OperationFrame::addViewItem(EyeSide e, const std::string& image, const Placed& at, int tag) {
    auto item = spriteOrEmpty(image);
    item->setPosition(at.at);
    item->setRotation(at.rotation);
    item->setTag(tag);
    // The item becomes a child of the view, so its place is in the view's coordinates and it moves
    // and scales with it; the view must already exist.
    return views_.view(e)->add(item, kViewItemZ);
}

bool OperationFrame::moveSharedPiece(lantern::Vec2 at, const ViewItems& items) {
    const int side = shownSide();
    switch (carried_) {
        case Carried::Pipette:
            pipette_.follow(at);
            // follow may end the carrying by itself, as when the pipette arms over an eye;
            // clearing carried_ keeps later moves from steering it, while this move still counts
            // as handled.
            if (!pipette_.isCarried()) carried_ = Carried::None;
            return true;
        case Carried::Magnifier:
            views_.follow(at);
            if (!views_.isCarried()) carried_ = Carried::None;
            return true;
        case Carried::Tweezers:
            // side is -1 while no view is shown and would index out of range; the move is still
            // reported as handled.
            if (side >= 0) tweezers_.follow(at, EyeSide(side), views_.view(EyeSide(side)), items[size_t(side)]);
            return true;
        default: return false;
    }
}

bool OperationFrame::releaseSharedPiece(const ViewItems& items) {
    const int side = shownSide();
    switch (carried_) {
        case Carried::Pipette: pipette_.release(); return true;
        case Carried::Magnifier: views_.release(); return true;
        case Carried::Tweezers:
            tweezers_.release(side >= 0 ? items[size_t(side)] : std::vector<lantern::Sprite*>{});
            return true;
        default: return false;
    }
}
