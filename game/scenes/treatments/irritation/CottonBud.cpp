// The cotton bud's carry and rubbing.
#include "scenes/treatments/irritation/CottonBud.h"

#include <utility>

#include "audio/ZuvoAudio.h"
#include "lantern/sprite.h"

namespace {

// Carries the bud under the finger and fades the spots its head touches. tryPickUp starts the
// carry, follow moves the bud and wears down strength_, and release returns it to the panel
// without resetting strength_, so a half-rubbed spot resumes at the next carry.
constexpr const char* kDoneSound = "sfx/done_effect1";

}  // namespace

CottonBud::CottonBud(Setup setup) : setup_(std::move(setup)) {}

lantern::Sprite* CottonBud::icon() const { return setup_.panel ? setup_.panel->icon(setup_.tool) : nullptr; }

// The result is in world coordinates, to match the spots' world bounding boxes in follow.
lantern::Rect CottonBud::tipSquare() const {
    const lantern::Sprite* b = icon();
    if (!b) return {};
    const lantern::Size art = b->contentSize();
    // The flip mirrors the picture, not the node's space: the head stays on the centre line.
    const lantern::Vec2 c =
        b->convertToWorldSpace({art.width * setup_.layout.tipInArt.x, art.height * setup_.layout.tipInArt.y});
    const lantern::Size s = setup_.layout.tip;
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

bool CottonBud::tryPickUp(lantern::Vec2 touch) {
    lantern::Sprite* b = icon();
    if (!b || carried_ || !setup_.panel->holds(setup_.tool, touch)) return false;
    setup_.panel->pickUp(setup_.tool, true);
    b->setFlippedX(true);
    b->setPosition(touch);
    carried_ = true;
    return true;
}

void CottonBud::follow(lantern::Vec2 touch, const std::vector<lantern::Sprite*>& spots) {
    lantern::Sprite* b = icon();
    if (!carried_ || !b) return;
    b->setPosition(touch);
    const lantern::Rect tip = tipSquare();
    const CottonBudLayout& l = setup_.layout;
    // Spots and strengths pair by index, so the caller must keep the list's order between calls.
    for (size_t i = 0; i < spots.size() && i < strength_.size(); ++i) {
        lantern::Sprite* spot = spots[i];
        if (!spot || spot->tag() == kWiped || !spot->worldBoundingBox().intersects(tip)) continue;
        int& s = strength_[i];
        // One call takes one step, however far the finger moved. With a step of 2 and a limit of
        // 99, 102 drops to 100, then straight to 0.
        if (s - l.rubStep > l.goneAt) {
            s -= l.rubStep;
        } else {
            s = 0;
            spot->setTag(kWiped);
            ZuvoAudio::playEffect(kDoneSound, false);
        }
        spot->setOpacity(uint8_t(s));
    }
}

void CottonBud::release() {
    lantern::Sprite* b = icon();
    if (!carried_ || !b) return;
    carried_ = false;
    b->setFlippedX(false);
    setup_.panel->putBack(setup_.tool, ToolPanel::Return::Regrow, setup_.layout.regrowSeconds);
}
