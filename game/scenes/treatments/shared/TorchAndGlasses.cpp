// The examination tools' touch rules.
#include "scenes/treatments/shared/TorchAndGlasses.h"

#include "lantern/sprite.h"

// Routes one touch to two tools, the torch and the glasses, each offered only while its own tick
// is hidden. began picks up the torch or presses the glasses, moved updates both, and ended
// reports the outcome for the caller to act on.
void TorchAndGlasses::began(lantern::Vec2 at) {
    ToolPanel* panel = setup_.panel;
    if (!panel || !setup_.torch) return;
    if (!panel->tickShown(setup_.torchTick)) setup_.torch->tryPickUp(at);
    if (!panel->tickShown(setup_.glassesTick) && panel->restsUnder(setup_.glassesTool, at)) {
        panel->setPressed(setup_.glassesTool, true);
    }
}

void TorchAndGlasses::moved(lantern::Vec2 at) {
    ToolPanel* panel = setup_.panel;
    Torch* torch = setup_.torch;
    if (!panel || !torch) return;
    if (torch->isHeld()) {
        torch->follow(at);
        if (lantern::Sprite* icon = torch->icon()) icon->setLocalZOrder(kHeldTorchZ);
        if (lantern::Sprite* tick = panel->tick(setup_.torchTick)) tick->setLocalZOrder(kHeldTickZ);
    }
    // Recomputed on each move, so sliding off the glasses releases them, sliding on presses them,
    // and a held torch keeps them unpressed.
    const bool pressable = !panel->tickShown(setup_.glassesTick) && !torch->isHeld();
    panel->setPressed(setup_.glassesTool, pressable && panel->restsUnder(setup_.glassesTool, at));
}

TorchAndGlasses::Release TorchAndGlasses::ended(lantern::Vec2 at) {
    Release out;
    ToolPanel* panel = setup_.panel;
    Torch* torch = setup_.torch;
    if (!panel || !torch) return out;
    // The isHeld test comes first, so release runs only for a torch in hand.
    out.pupilsNormal = torch->isHeld() && torch->release();
    out.glassesPressed = panel->isPressed(setup_.glassesTool) && panel->restsUnder(setup_.glassesTool, at);
    return out;
}
