// What the parents' menu and the information page share: the dimmed waiting-room backdrop with
// the bottom panel, and their small press and entrance animations.
#pragma once

#include "lantern/action.h"

namespace lantern {
class Node;
}

namespace parents {

inline constexpr uint8_t kDimOpacity = 150;

// Backdrop, black dimming layer and the bottom panel (its lower edge on the design area's
// bottom), added to layer in that order.
void addBackdrop(lantern::Node* layer);

// Scale to `to` in 0.15 s, then back to `back` in 0.25 s with back-out easing.
lantern::ActionPtr press(float to, float back);
// Fade in over seconds while scaling to 1 with back-out easing.
lantern::ActionPtr popIn(float seconds);
// Scale 0 at once, wait, then grow to 1 in 0.5 s with back-out easing.
lantern::ActionPtr growAfter(float wait);

}  // namespace parents
