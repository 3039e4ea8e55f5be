// The treatment frame's sprite helper.
#pragma once

#include <memory>
#include <string>

#include "core/ZuvoRes.h"
#include "lantern/sprite.h"

// A sprite of the image, or an empty one when it is missing (already reported by the engine),
// so the figure and the tools keep their structure.
inline std::shared_ptr<lantern::Sprite> spriteOrEmpty(const std::string& name) {
    auto s = ZuvoRes::createSprite(name);
    return s ? s : lantern::Sprite::create();
}
