// The torch's pick-up, aim, release and pupil tick.
#include "scenes/treatments/shared/Torch.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/ZuvoRes.h"
#include "lantern/sprite.h"

namespace {

// Moves a held torch with the finger, casts its light on the face and narrows the pupil of a lit
// eye. follow sets lightA_ and lightB_ from where the light falls; shine and cekPupil read them,
// and release clears them. The pupil scales live in CustomVar, and once cekPupil finds both
// normal, tryPickUp refuses the torch.
constexpr float kMinScale = 0.05f;

}  // namespace

Torch::Torch(const Setup& setup)
    : panel_(setup.panel),
      tool_(setup.tool),
      pupilA_(setup.pupilA),
      pupilB_(setup.pupilB),
      eyeA_(setup.eyeA),
      eyeB_(setup.eyeB),
      return_(setup.release) {}

lantern::Sprite* Torch::icon() const { return panel_ ? panel_->icon(tool_) : nullptr; }

lantern::Rect Torch::zoneOn(const lantern::Node* eye) const {
    const lantern::Sprite* torch = icon();
    const lantern::Node* layer = torch ? torch->parent() : nullptr;
    if (!eye || !layer) return {};
    const lantern::Rect drawn = eye->worldBoundingBox();
    const lantern::Vec2 centre = layer->convertToNodeSpace(drawn.center());
    const float lowerLid = layer->convertToNodeSpace({drawn.midX(), drawn.minY()}).y;
    // Runs from the drawn eye's lower edge to kZoneAbove over its centre: with the edge at y 260
    // and the centre at 300, the height is 40 + kZoneAbove.
    return {centre.x - kZoneWidth / 2, lowerLid, kZoneWidth, centre.y + kZoneAbove - lowerLid};
}

bool Torch::lights(const lantern::Rect& light, const lantern::Node* eye) const {
    return eye && light.intersects(zoneOn(eye));
}

lantern::Rect Torch::lightSquare(lantern::Vec2 touch) { return {touch + kLightFromTouch.origin, kLightFromTouch.size}; }

bool Torch::tryPickUp(lantern::Vec2 touch) {
    lantern::Sprite* torch = icon();
    if (!torch || held_ || pupilsNormal_) return false;
    if (!torch->boundingBox().contains(touch)) return false;
    panel_->pickUp(tool_);
    held_ = true;
    torch->setPosition(touch + kHoldOffset);
    shine(touch);
    return true;
}

void Torch::follow(lantern::Vec2 touch) {
    if (!held_) return;
    icon()->setPosition(touch + kHoldOffset);
    icon()->setScale(kHeldScale);
    const lantern::Rect light = lightSquare(touch);
    lightA_ = lights(light, eyeA_);
    lightB_ = lights(light, eyeB_);
    shine(touch);
}

void Torch::shine(lantern::Vec2 touch) {
    lantern::Sprite* torch = icon();
    if (!torch || !torch->parent()) return;
    if (!light_) {
        auto sprite = ZuvoRes::createSprite(kLightImage);
        if (!sprite) return;
        sprite->setBlendMode(lantern::BlendMode::Additive);
        light_ = torch->add(std::move(sprite), -1);  // under the torch, over the face
    }
    const lantern::Vec2 centre = lightSquare(touch).center();
    // The light is the torch's child but the touch is in the parent's coordinates, so the point
    // goes through world space; the torch must already have its new place and scale.
    light_->setPosition(torch->convertToNodeSpace(torch->parent()->convertToWorldSpace(centre)));
    // The same size on the face whatever the torch's own scale (a torch still regrowing is ~0).
    const float scale = torch->scale();
    // Undoes the parent's scale: a torch at 0.5 gives the light 2, so 1 on the face. At or under
    // kMinScale, 1 is used to avoid a huge or infinite factor.
    light_->setScale(scale > kMinScale ? 1 / scale : 1);
    light_->setOpacity(lightA_ || lightB_ ? kLightOnEye : kLightElsewhere);
    light_->setVisible(true);
}

bool Torch::release() {
    if (!held_) return false;
    panel_->putBack(tool_, return_);
    if (light_) light_->setVisible(false);
    held_ = false;
    lightA_ = lightB_ = false;
    return pupilsNormal_;
}

float Torch::narrow(lantern::Sprite* pupil, float scale, bool& sounded) {
    scale -= kPupilStep;
    // Clamping assigns kNormalPupil itself, which lets cekPupil compare floats with ==; sounded
    // keeps later clamps silent.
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
    // A lit eye narrows by one step per call, so the speed follows how often this is called.
    if (lightA_) CustomVar::scalePupilKiri = narrow(pupilA_, CustomVar::scalePupilKiri, soundedA_);
    if (lightB_) CustomVar::scalePupilKanan = narrow(pupilB_, CustomVar::scalePupilKanan, soundedB_);
    if (CustomVar::scalePupilKiri == kNormalPupil && CustomVar::scalePupilKanan == kNormalPupil) pupilsNormal_ = true;
}
