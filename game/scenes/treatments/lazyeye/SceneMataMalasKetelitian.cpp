// The accuracy game: the layout table, the question draw and its swap of silhouettes, the drag
// with its match on the drop square, the reveal with its sparkle, and the way back.
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/shared/Sparkle.h"

namespace {

using fruitquiz::kFruitList;

constexpr const char* kFrameImage = "SceneMataMalasKetelitian/FrameMataMalas.png";
constexpr lantern::Vec2 kFrameAt{521, 380};
constexpr const char* kPanelImage = "PanelAlatBawah.png";
constexpr lantern::Vec2 kPanelAt{506, 52};
constexpr lantern::Color3B kBlack{0, 0, 0};
// The silhouettes start as apple and orange; the first question replaces them.
constexpr int kFirstFruits[2] = {0, 1};

// A side's snap: how fast the icon flies onto the silhouette, how fast it regrows at home.
struct Snap {
    float flySeconds;
    float regrowSeconds;
};
// Indexed by side. The left icon is back at full size 0.3 s after the match (0.05 + 0.25), the
// right one after 0.6 s (0.1 + 0.5).
constexpr Snap kSnaps[2] = {{0.05f, 0.25f}, {0.1f, 0.5f}};

constexpr float kSwapHalfSeconds = 0.25f;
constexpr float kRevealSeconds = 0.25f;

constexpr const char* kDragSound = "sfx/drag";
constexpr const char* kMatchSound = "sfx/done_effect1";

}  // namespace

SceneMataMalasKetelitian::SceneMataMalasKetelitian()
    : SubTestScene(Treatment::LazyEye, steps::lazyeye::kAccuracyGame) {}

lantern::ScenePtr SceneMataMalasKetelitian::scene() { return makeScene<SceneMataMalasKetelitian>(); }

// question_ starts at 0 because generateSoal counts up before it draws. An answer of -1 can match
// no icon, since a dragged index is 0 or more.
void SceneMataMalasKetelitian::resetFlags() {
    question_ = 0;
    answer_ = {-1, -1};
    snapping_ = {false, false};
    dragged_ = -1;
    lastTouch_ = -1;
}

void SceneMataMalasKetelitian::build() {
    addBackdrop();
    addOverlay();
    addAt(ZuvoRes::createSprite(kFrameImage), kFrameAt.x, kFrameAt.y);
    addAt(ZuvoRes::createSprite(kPanelImage), kPanelAt.x, kPanelAt.y);
    const lantern::Vec2 spots[2] = {kLeftSpot, kRightSpot};
    for (int side : {kLeft, kRight}) {
        const char* image = kFruitList[size_t(kFirstFruits[side])].image;
        silhouettes_[size_t(side)] = addAt(ZuvoRes::createSprite(image), spots[side].x, spots[side].y);
        if (lantern::Sprite* s = silhouettes_[size_t(side)]) s->setColor(kBlack);
        // The reveal shares the silhouette's place and stays hidden until showObjek gives it the
        // solved fruit.
        reveals_[size_t(side)] = addAt(ZuvoRes::createSprite(image), spots[side].x, spots[side].y);
        if (lantern::Sprite* r = reveals_[size_t(side)]) r->setVisible(false);
    }
    for (size_t i = 0; i < kFruitList.size(); ++i) {
        icons_[i] = addAt(ZuvoRes::createSprite(kFruitList[i].icon), kFruitList[i].iconAt.x, kFruitList[i].iconAt.y);
        // The home is read back from the placed sprite rather than from the table, so a returning
        // icon lands exactly where addAt put it.
        if (icons_[i]) homes_[i] = icons_[i]->position();
    }
    addHomeButton();
}

void SceneMataMalasKetelitian::playOpening() {
    frozen_ = true;
    generateSoal();
    afterOpening();
}

// ---------------------------------------------------------------- questions

void SceneMataMalasKetelitian::generateSoal() {
    using namespace lantern;
    // Counts first, then tests: questions 1 to 6 are played, and the seventh call finds 7 and ends
    // the game. When showObjek leads here both answers are -1, so no icon can match during the
    // cheer.
    if (++question_ > fruitquiz::kQuestions) {
        markStepDone();
        cheer::winThenClose(*this, CustomVar::IdPelanggan, kClosingDelay, [this] { playClosing(); });
        return;
    }
    // The two fruits always differ, so an icon can belong to one side at most.
    const auto [left, right] = fruitquiz::drawPair();
    answer_ = {left, right};
    snapping_ = {false, false};
    frozen_ = true;
    // The freeze of 0.5 s equals the two swap halves of 0.25 s, so new touches are accepted again
    // as the silhouettes reach full size.
    afterDelay(kQuestionFreeze, [this] { unfreeze(); });
    for (Sprite* s : silhouettes_) {
        if (s) s->runAction(sequence({scaleTo(kSwapHalfSeconds, 0), scaleTo(kSwapHalfSeconds, 1)}));
    }
    // The old coloured fruits shrink over both halves. They stay marked visible at scale 0, and
    // showObjek sets their scale afresh.
    for (Sprite* r : reveals_) {
        if (r) r->runAction(scaleTo(2 * kSwapHalfSeconds, 0));
    }
    // Runs at the half-way point, when the silhouettes are at scale 0, so the change of image is
    // not seen.
    afterDelay(kSwapHalfSeconds, [this] { initSoal(); });
}

// Reads the fruits from answer_, which generateSoal must have filled before. A side without a
// sprite or with answer -1 is left as it is.
void SceneMataMalasKetelitian::initSoal() {
    for (int side : {kLeft, kRight}) {
        lantern::Sprite* s = silhouettes_[size_t(side)];
        const int fruit = answer_[size_t(side)];
        if (!s || fruit < 0) continue;
        ZuvoRes::initSprite(s, kFruitList[size_t(fruit)].image);
        s->setColor(kBlack);
    }
}

// The silhouette's centre is the corner, not the middle: a centre at (313, 393) gives x 313 to 393
// and y 393 to 473. onTouchMoved needs only an overlap with the icon's box, not the finger inside.
lantern::Rect SceneMataMalasKetelitian::dropSquare(int side) const {
    const lantern::Sprite* s = silhouettes_[size_t(side)];
    return {s ? s->position() : lantern::Vec2{}, {kDropSquare, kDropSquare}};
}

// ---------------------------------------------------------------- dragging

bool SceneMataMalasKetelitian::onTouchBegan(const lantern::Touch& touch) {
    // The newest finger owns the drag; moves from any other id are ignored in onTouchMoved.
    lastTouch_ = touch.id;
    if (frozen_) return false;
    // A second finger takes over: the icon the first one held goes home rather than staying put.
    if (dragged_ >= 0) popHome();
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    // The first icon under the finger wins, and its index is also the fruit index that is compared
    // with answer_.
    for (size_t i = 0; i < icons_.size(); ++i) {
        lantern::Sprite* icon = icons_[i];
        if (!icon || !icon->boundingBox().contains(at)) continue;
        dragged_ = int(i);
        ZuvoAudio::playEffect(kDragSound, false);
        icon->setLocalZOrder(kDraggedZ);
        break;
    }
    return true;
}

void SceneMataMalasKetelitian::onTouchMoved(const lantern::Touch& touch) {
    if (touch.id != lastTouch_ || dragged_ < 0) return;
    lantern::Sprite* icon = icons_[size_t(dragged_)];
    icon->setPosition(convertToNodeSpace(touch.location));
    // Matched as soon as it overlaps, without waiting for the finger to lift; a wrong fruit
    // simply keeps following the finger.
    for (int side : {kLeft, kRight}) {
        // A solved side holds -1 and so never equals the dragged index; a side with an icon still
        // flying in is passed over as well.
        if (snapping_[size_t(side)] || dragged_ != answer_[size_t(side)]) continue;
        if (icon->boundingBox().intersects(dropSquare(side))) {
            match(side);
            // Leaving here is required: match has set dragged_ to -1, which would equal the answer
            // of a solved side if the loop went on.
            return;
        }
    }
}

// Any finger lifting ends the drag. After a match dragged_ is already -1, so the lift does not
// disturb the icon flying in.
void SceneMataMalasKetelitian::onTouchEnded(const lantern::Touch&) {
    lastTouch_ = -1;
    if (dragged_ >= 0) popHome();
}

// Needs dragged_ to be 0 or more, as it is used as an index unchecked; both callers test it. The
// home is looked up while the sequence is built, so dragged_ may be cleared right after. The icon
// vanishes, moves unseen and grows back.
void SceneMataMalasKetelitian::popHome() {
    using namespace lantern;
    Sprite* icon = icons_[size_t(dragged_)];
    icon->setLocalZOrder(0);
    icon->runAction(
        sequence({scaleTo(0, 0), place(homes_[size_t(dragged_)]), easeBackOut(scaleTo(kHomePopSeconds, 1))}));
    dragged_ = -1;
}

// answer_ keeps the fruit until the icon arrives, because showObjek reads it there to choose the
// image. The fruit index is copied first, since clearing dragged_ is what detaches the icon from
// the finger.
void SceneMataMalasKetelitian::match(int side) {
    using namespace lantern;
    const int fruit = dragged_;
    Sprite* icon = icons_[size_t(fruit)];
    Sprite* silhouette = silhouettes_[size_t(side)];
    // Refused from the snap on, so the same fruit cannot land twice while it flies in.
    snapping_[size_t(side)] = true;
    dragged_ = -1;
    icon->setLocalZOrder(0);
    const Snap& snap = kSnaps[side];
    icon->runAction(
        sequence({moveTo(snap.flySeconds, silhouette->position()),
                  callFunc([this, side] { side == kLeft ? showObjekKiri() : showObjekKanan(); }), scaleTo(0, 0),
                  place(homes_[size_t(fruit)]), easeBackOut(scaleTo(snap.regrowSeconds, 1))}));
}

// ---------------------------------------------------------------- reveals

void SceneMataMalasKetelitian::showObjekKiri() { showObjek(kLeft); }

void SceneMataMalasKetelitian::showObjekKanan() { showObjek(kRight); }

void SceneMataMalasKetelitian::showObjek(int side) {
    using namespace lantern;
    const int fruit = answer_[size_t(side)];
    // A repeated call stops here, so it can neither replay the sparkle nor schedule a second next
    // question.
    if (fruit < 0) return;  // solved already
    // Must be set before showParticle, which places the sparkle from particleAt_.
    if (Sprite* s = silhouettes_[size_t(side)]) particleAt_ = s->position();
    showParticle();
    if (Sprite* r = reveals_[size_t(side)]) {
        ZuvoRes::initSprite(r, kFruitList[size_t(fruit)].image);
        // Ends a shrink from generateSoal that may still be running, which would otherwise work
        // against the growth started below.
        r->stopAllActions();
        r->setScale(0);
        r->setVisible(true);
        r->runAction(easeBackOut(scaleTo(kRevealSeconds, 1)));
    }
    answer_[size_t(side)] = -1;
    snapping_[size_t(side)] = false;
    // Only the side solved second sees the other at -1. From answers {2, 4}, solving the left
    // gives {-1, 4} and waits; solving the right gives {-1, -1} and starts the delay.
    if (answer_[size_t(1 - side)] == -1) afterDelay(kNextQuestionDelay, [this] { generateSoal(); });
}

void SceneMataMalasKetelitian::showParticle() {
    ZuvoAudio::playEffect(kMatchSound, false);
    auto sparkle = makeSparkle(kSnapSparkle);
    sparkle->setPosition(particleAt_);
    addChild(std::move(sparkle), kSparkleZ);
    // Both reveals rise to 1, above the icons, which match and popHome put back to 0.
    for (lantern::Sprite* r : reveals_) {
        if (r) r->setLocalZOrder(1);
    }
}

void SceneMataMalasKetelitian::sDone() { cheer::sDone(*this, CustomVar::IdPelanggan); }

void SceneMataMalasKetelitian::kudos() { cheer::kudos(CustomVar::IdPelanggan); }
