// What the two cross-promotion displays share: internal image paths and their pop-in.
#pragma once

#include <string>

#include "core/CustomVar.h"
#include "lantern/actions.h"

namespace promo {

// "internal%s/..." with the resolution suffix in place of "%s".
inline std::string internalImage(const std::string& pattern) {
    std::string path = pattern;
    if (auto at = path.find("%s"); at != std::string::npos) path.replace(at, 2, CustomVar::pathScale);
    return path;
}

// From scale 0 after the delay, to scale in the time, with back-out easing.
inline lantern::ActionPtr popIn(float delaySeconds, float seconds, float scale = 1) {
    return lantern::sequence({lantern::delay(delaySeconds), lantern::easeBackOut(lantern::scaleTo(seconds, scale))});
}

}  // namespace promo
