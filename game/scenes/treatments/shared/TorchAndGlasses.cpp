// The examination tools' touch rules.
#include "scenes/treatments/shared/TorchAndGlasses.h"

#include "lantern/sprite.h"

void TorchAndGlasses::began(lantern::Vec2 at) {
    ToolPanel* panel = setup_.panel;
    if (!panel || !setup_.torch) return;
    if (!panel->tickShown(setup_.torchTick)) setup_.torch->tryPickUp(at);
    lantern::Sprite* glasses = panel->icon(setup_.glassesTool);
    if (glasses && !panel->tickShown(setup_.glassesTick) && glasses->boundingBox().contains(at)) {
        glasses->setScale(kPressedScale);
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
    if (lantern::Sprite* glasses = panel->icon(setup_.glassesTool)) {
        const bool pressable = !panel->tickShown(setup_.glassesTick) && !torch->isHeld();
        glasses->setScale(glasses->boundingBox().contains(at) && pressable ? kPressedScale : 1.0f);
    }
}

TorchAndGlasses::Release TorchAndGlasses::ended(lantern::Vec2 at) {
    Release out;
    ToolPanel* panel = setup_.panel;
    Torch* torch = setup_.torch;
    if (!panel || !torch) return out;
    out.pupilsNormal = torch->isHeld() && torch->release();
    lantern::Sprite* glasses = panel->icon(setup_.glassesTool);
    out.glassesPressed = glasses && glasses->boundingBox().contains(at) && glasses->scale() == kPressedScale;
    return out;
}
