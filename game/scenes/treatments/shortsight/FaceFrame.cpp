// The worn frame's images and places.
#include "scenes/treatments/shortsight/FaceFrame.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "lantern/sprite.h"

namespace faceframe {

// Makes no range check: a number that is no frame gets the default place. make() does the
// checking.
Place placeOf(int frame) {
    switch (frame) {
        case 13: return {{520, 355}, 0.85f};
        case 5: return {{505, 330}, 1.25f};
        default: return {{505, 350}, 0.85f};
    }
}

std::string imageOf(int frame) { return "SceneRabunBerat6PilihFrame/FrameKacaMata" + std::to_string(frame) + ".png"; }

// The result is never null. A number out of range, kNone or an image that fails to load all end in
// the hidden empty sprite, so callers can add and move it without a test.
std::shared_ptr<lantern::Sprite> make(int frame) {
    std::shared_ptr<lantern::Sprite> sprite;
    if (frame >= 1 && frame <= kFrames) {
        sprite = ZuvoRes::createSprite(imageOf(frame));
    } else if (frame != kNone) {
        lantern::logLine("main", "face frame: no frame " + std::to_string(frame) + ", none worn");
    }
    if (!sprite) {
        sprite = lantern::Sprite::create();
        sprite->setVisible(false);
        return sprite;
    }
    const Place at = placeOf(frame);
    sprite->setPosition(GlobalVar::design(at.design.x, at.design.y));
    sprite->setScale(at.scale);
    return sprite;
}

lantern::Sprite* wear(lantern::Node& layer) {
    lantern::Sprite* worn = layer.add(make(CustomVar::indexFrame));
    // The sprite is already at its resting place, so it is first shifted kSlide left and then
    // moved back by the same amount.
    if (CustomVar::fromPilihFrame == 0) {
        worn->setPosition(worn->position() - lantern::Vec2{kSlide, 0});
        worn->runAction(lantern::moveBy(kSlideSeconds, {kSlide, 0}));
    }
    // Cleared on both paths, so the next examination slides the frame in unless the frame choice
    // sets the flag again.
    CustomVar::fromPilihFrame = 0;
    return worn;
}

void slideAway(lantern::Sprite* worn) {
    if (worn) worn->runAction(lantern::moveBy(kSlideSeconds, {-kSlide, 0}));
}

}  // namespace faceframe
