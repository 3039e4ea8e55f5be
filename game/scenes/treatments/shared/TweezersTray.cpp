// The tweezers' pick, carry and drop into the tray, and the tray's entrance and exit.
#include "scenes/treatments/shared/TweezersTray.h"

#include <algorithm>
#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/random.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

namespace {

constexpr const char* kPickSound = "sfx/pinset";
constexpr const char* kDropSound = "sfx/drop";
constexpr const char* kDoneSound = "sfx/done_effect1";

// A node's box in the coordinates of `space` (its layer).
lantern::Rect boxIn(const lantern::Node* space, const lantern::Node* n) {
    // Two opposite corners are converted separately and then reordered with min and abs, so the
    // result keeps a positive width and height even if an axis is flipped between the world and
    // `space`.
    const lantern::Rect w = n->worldBoundingBox();
    const lantern::Vec2 a = space->convertToNodeSpace(w.origin);
    const lantern::Vec2 b = space->convertToNodeSpace({w.maxX(), w.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

TweezersTray::TweezersTray(Setup setup) : setup_(std::move(setup)) {}

// Null without a panel. Callers lean on this: a non-null icon also proves that `setup_.panel` may
// be dereferenced.
lantern::Sprite* TweezersTray::icon() const { return setup_.panel ? setup_.panel->icon(setup_.tool) : nullptr; }

// Finds the tip from the icon's art: an image of 200 by 100 with the tip at 0.75, 0.88 gives the
// local point (150, 88), which goes through world space into the layer. The square around it has a
// fixed size in layer units, whatever the icon's scale. Without an icon or a layer the result is
// an empty rectangle.
lantern::Rect TweezersTray::tipSquare() const {
    const lantern::Sprite* t = icon();
    if (!t || !setup_.layer) return {};
    const lantern::Size art = t->contentSize();
    const lantern::Vec2 local{art.width * setup_.layout.tipInArt.x, art.height * setup_.layout.tipInArt.y};
    const lantern::Vec2 c = setup_.layer->convertToNodeSpace(t->convertToWorldSpace(local));
    const lantern::Size s = setup_.layout.tip;
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

bool TweezersTray::tryPickUp(lantern::Vec2 touch) {
    // The icon test must come first, since it guards the panel call behind it.
    if (!icon() || carried_ || !setup_.panel->holds(setup_.tool, touch)) return false;
    setup_.panel->pickUp(setup_.tool, setup_.layout.buttonSound, setup_.layout.carriedZ);
    carried_ = true;
    return true;
}

// From the left the tray runs from raw x -200 to 200; from the right, with no margin, from 1200 to
// 800. `trayOut_` outlives a release, so tweezers picked up again find the same tray waiting.
void TweezersTray::slideTrayIn(EyeSide side) {
    const TweezersTrayLayout& l = setup_.layout;
    auto tray = spriteOrEmpty(kTrayImage);
    // The tray comes from the side opposite the open view.
    const bool fromLeft = side == EyeSide::Right;
    const float x = fromLeft ? l.leftStartX : 2 * GlobalVar::relativeSize.x + l.rightStartX;
    tray->setPosition(x, l.trayY);
    tray_ = setup_.layer->add(tray, l.trayZ);
    tray_->runAction(lantern::moveBy(l.traySlideSeconds, {fromLeft ? l.traySlide : -l.traySlide, 0}));
    trayOut_ = true;
}

void TweezersTray::follow(lantern::Vec2 touch, EyeSide side, lantern::Sprite* view,
                          const std::vector<lantern::Sprite*>& items) {
    lantern::Sprite* t = icon();
    if (!carried_ || !t || !view) return;
    if (!trayOut_) slideTrayIn(side);
    // The icon moves before the tip is measured, because `tipSquare()` reads the icon's current
    // place.
    t->setPosition(touch);
    const lantern::Rect tip = tipSquare();
    // Searched while nothing is held, so a second item can't be taken. If the tip touches two
    // loose items, the one earlier in the list wins, not the nearer one.
    if (held_ < 0) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->tag() == kLoose && boxIn(setup_.layer, items[i]).intersects(tip)) {
                held_ = int(i);
                // Kept in the view's coordinates, the item's own parent space, so `release()` can
                // set it back without converting.
                heldFrom_ = items[i]->position();
                ZuvoAudio::playEffect(kPickSound, false);
                showHolding(true);
                break;
            }
        }
    }
    if (held_ < 0) return;
    // The slot is an index, so the caller has to pass the same list in the same order for as long
    // as an item is held.
    lantern::Sprite* item = items[size_t(held_)];
    item->setPosition(view->convertToNodeSpace(setup_.layer->convertToWorldSpace(tip.center())));
    if (!tray_ || item->tag() == kInTray || !boxIn(setup_.layer, item).intersects(boxIn(setup_.layer, tray_))) return;
    ZuvoAudio::playEffect(kDropSound, false);
    // Tagged before the count below, which would otherwise still see this item as loose and never
    // find the view finished.
    item->setTag(kInTray);
    // A random place in the tray: r across, s up, as the tray lies on screen now.
    const lantern::Rect trayBox = boxIn(setup_.layer, tray_);
    const float r = float(GlobalVar::getRandom(0, 50)), s = float(GlobalVar::getRandom(40, 55));
    // Lands within 25 of the tray's middle across and 7.5 up or down: for a tray centred on (200,
    // 300), x is 175 to 225 and y is 292.5 to 307.5.
    const lantern::Vec2 landing{trayBox.midX() - 25 + r, trayBox.midY() - 47.5f + s};
    item->runAction(lantern::jumpTo(setup_.layout.jumpSeconds,
                                    view->convertToNodeSpace(setup_.layer->convertToWorldSpace(landing)),
                                    setup_.layout.jumpHeight, 1));
    // Cleared at the drop, so letting go during the jump doesn't send the item back to the eye.
    held_ = -1;
    showHolding(false);
    const bool allIn =
        std::none_of(items.begin(), items.end(), [](const lantern::Sprite* i) { return i && i->tag() == kLoose; });
    // `this->` is needed because the local flag hides the method of the same name.
    if (allIn) this->allIn(side, items);
}

void TweezersTray::allIn(EyeSide side, const std::vector<lantern::Sprite*>& items) {
    const TweezersTrayLayout& l = setup_.layout;
    ZuvoAudio::playEffect(kDoneSound, false);
    if (setup_.hooks.allInTray) setup_.hooks.allInTray(side);
    setup_.panel->putBack(setup_.tool, ToolPanel::Return::Regrow, l.regrowSeconds);
    setup_.panel->setUsable(setup_.tool, false);
    // The finger is usually still down here; with this cleared, its further moves and its release
    // do nothing.
    carried_ = false;
    trayOut_ = false;
    // Away from the view: the left view's tray leaves to the right.
    const lantern::Vec2 away{side == EyeSide::Left ? l.exitSlide : -l.exitSlide, 0};
    // Called once for the tray and once per item, so that each node gets a move of its own with
    // the same offset and timing.
    auto leave = [&] {
        auto move = lantern::moveBy(l.exitSeconds, away);
        return l.exitBackOut ? lantern::easeBackOut(move) : lantern::easeBackIn(move);
    };
    // Runs after the delay and the slide, 1.5 s with the default layout. The callback captures
    // `this`, so this object has to outlive the tray's exit.
    tray_->runAction(lantern::sequence({lantern::delay(l.exitDelay), leave(), lantern::callFunc([this] {
                                            if (setup_.hooks.unfreeze) setup_.hooks.unfreeze();
                                        }),
                                        lantern::removeSelf()}));
    // Forgotten while still sliding out; the sprite removes itself at the end, and the next view's
    // tray gets a new one.
    tray_ = nullptr;
    // The items stay children of the view (the scene keeps pointers to them), gone from sight.
    for (lantern::Sprite* i : items) {
        if (i) i->runAction(lantern::sequence({lantern::delay(l.exitDelay), leave(), lantern::hide()}));
    }
}

void TweezersTray::showHolding(bool holding) {
    const char* image = holding ? setup_.layout.holdingImage : kToolImage;
    // A layout without a holding image skips the swap in both directions, so the icon keeps
    // whatever art it has.
    if (*setup_.layout.holdingImage && icon()) ZuvoRes::initSprite(icon(), image);
}

void TweezersTray::release(const std::vector<lantern::Sprite*>& items) {
    if (!carried_) return;
    carried_ = false;
    setup_.panel->putBack(setup_.tool, ToolPanel::Return::Regrow, setup_.layout.regrowSeconds);
    if (held_ >= 0 && size_t(held_) < items.size() && items[size_t(held_)]) {
        lantern::Sprite* item = items[size_t(held_)];
        // Leftover actions are stopped before the item shrinks to nothing and grows back at its
        // old place; it ends at scale 1.
        item->stopAllActions();
        item->setScale(0);
        item->setPosition(heldFrom_);
        item->runAction(lantern::easeBackOut(lantern::scaleTo(setup_.layout.itemReturnSeconds, 1)));
    }
    held_ = -1;
}
