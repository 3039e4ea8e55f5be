// The torch's pick-up, aim, release and pupil tick.
#include "scenes/treatments/shared/Torch.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/sprite.h"

namespace {

lantern::Rect shifted(const lantern::Rect& r) {
    return {GlobalVar::relativeSize.x + r.origin.x, r.origin.y, r.size.width, r.size.height};
}

}  // namespace

Torch::Torch(const Setup& setup)
    : icon_(setup.icon), home_(setup.home), pupilA_(setup.pupilA), pupilB_(setup.pupilB), return_(setup.release) {}

lantern::Rect Torch::zoneA() { return shifted(kZoneA); }
lantern::Rect Torch::zoneB() { return shifted(kZoneB); }

lantern::Rect Torch::lightSquare(lantern::Vec2 touch) {
    return {touch + kLightFromTouch.origin, kLightFromTouch.size};
}

bool Torch::tryPickUp(lantern::Vec2 touch) {
    if (!icon_ || held_ || pupilsNormal_) return false;
    if (!icon_->boundingBox().contains(touch)) return false;
    ZuvoRes::initSprite(icon_, kToolImage);
    held_ = true;
    icon_->setPosition(touch + kHoldOffset);
    ZuvoAudio::playEffect(kPickUpSound, false);
    return true;
}

void Torch::follow(lantern::Vec2 touch) {
    if (!held_) return;
    icon_->setPosition(touch + kHoldOffset);
    icon_->setScale(kHeldScale);
    const lantern::Rect light = lightSquare(touch);
    lightA_ = light.intersects(zoneA());
    lightB_ = light.intersects(zoneB());
}

bool Torch::release() {
    if (!held_) return false;
    ZuvoRes::initSprite(icon_, kIconImage);
    icon_->stopAllActions();
    icon_->setPosition(GlobalVar::design(home_.x, home_.y));
    if (return_ == Return::Regrow) {
        icon_->setScale(0);
        icon_->runAction(lantern::easeBackOut(lantern::scaleTo(kRegrowSeconds, 1)));
    } else {
        icon_->setScale(1);
    }
    held_ = false;
    lightA_ = lightB_ = false;
    return pupilsNormal_;
}

float Torch::narrow(lantern::Sprite* pupil, float scale, bool& sounded) {
    scale -= kPupilStep;
    if (scale < kNormalPupil) {
        scale = kNormalPupil;
        if (!sounded) {
            ZuvoAudio::playEffect(kPupilSound, false);
            sounded = true;
        }
    }
    if (pupil) pupil->setScale(scale);
    return scale;
}

void Torch::cekPupil() {
    if (lightA_) CustomVar::scalePupilKiri = narrow(pupilA_, CustomVar::scalePupilKiri, soundedA_);
    if (lightB_) CustomVar::scalePupilKanan = narrow(pupilB_, CustomVar::scalePupilKanan, soundedB_);
    if (CustomVar::scalePupilKiri == kNormalPupil && CustomVar::scalePupilKanan == kNormalPupil) pupilsNormal_ = true;
}
