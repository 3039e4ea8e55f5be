// What the two cross-promotion displays share: their pop-in.
#pragma once

#include "lantern/actions.h"

namespace promo {

// From scale 0 after the delay, to scale in the time, with back-out easing.
inline lantern::ActionPtr popIn(float delaySeconds, float seconds, float scale = 1) {
    return lantern::sequence({lantern::delay(delaySeconds), lantern::easeBackOut(lantern::scaleTo(seconds, scale))});
}

}  // namespace promo
