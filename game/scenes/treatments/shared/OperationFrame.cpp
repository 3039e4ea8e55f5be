/*
 * Wires the pipette, the operation views and the tweezers to one treatment scene. Each setup
 * method fills in the layer, the tool panel and hooks that lead back into the frame, and the scene
 * completes the setup before building the piece. The pieces thus change eyelids, mouth and
 * freezing through the frame, which holds the eyelid and redness sprites they share.
 */
#include "scenes/treatments/shared/OperationFrame.h"

#include "lantern/sprite.h"

void OperationFrame::resetOperationPieces() {
    pipette_ = Pipette();
    views_ = OperationView();
    tweezers_ = TweezersTray();
    eyelids_ = {};
    redness_ = {};
}

void OperationFrame::showEyelid(EyeSide e, bool shown) {
    if (lantern::Sprite* lid = eyelids_[size_t(e)]) lid->setVisible(shown);
}

Pipette::Setup OperationFrame::pipetteSetup(int tool) {
    Pipette::Setup s;
    s.layer = this;
    s.panel = &toolPanel_;
    s.tool = tool;
    s.eyes = {eyeA(), eyeB()};
    s.redness = redness_;
    // The hooks here and in the other setups capture this frame, so a piece built from them must
    // not outlive it.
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
        // The scene's operation is made ready before unfreeze() is called.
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
