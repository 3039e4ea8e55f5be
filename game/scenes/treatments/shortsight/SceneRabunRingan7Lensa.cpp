// The lens fitting: the opening, a lens dragged to the hole of the eye under test, the card's
// flicker, the move to the second eye and the ending.
#include "scenes/treatments/shortsight/SceneRabunRingan7Lensa.h"

#include <utility>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "layout/LensLayout.h"

namespace {

using Lens = SceneRabunRingan7Lensa;

// Heights of lenses 1 to 5 from the top down. Lenses are numbered from 1 and the arrays from 0,
// hence the k - 1 wherever a lens is looked up.
constexpr std::array<float, Lens::kLenses> kLensHeights{444, 354, 266, 178, 90};
constexpr float kPanelX = 86;  // no margin: the lenses' and the panel's x once in
constexpr float kSlideIn = 300;
constexpr float kOffLeft = kPanelX - kSlideIn;
constexpr float kRightJump = 1452;  // plus 2m: from the left edge's outside to the right's
constexpr float kPanelY = 265;
constexpr float kBadgeRight = 62;

constexpr lantern::Vec2 kTrialFrameAt{519, 334};  // design, where it rests when the figure has no eyes
constexpr float kTrialFrameDrop = 625;
constexpr lantern::Vec2 kCardAt{716, 277};
constexpr lantern::Vec2 kHolderAt{781, 634};
constexpr float kCardSlide = 1024;
constexpr float kCardAcross = 360;
constexpr float kCardAcrossSeconds = 1.5f;
constexpr float kEndingDrop = 800;
constexpr float kFrameLift = 600;

constexpr int kFirstRightLens = 1, kLastLens = Lens::kLenses;

float margin() { return GlobalVar::relativeSize.x; }

// The ring's wobble once it sits in its hole.
lantern::ActionPtr wobble() {
    // The angles are absolute, 25 each way and then 15, and the last turn ends at 0, so the ring
    // is level again after 1.2 seconds.
    return lantern::sequence({lantern::rotateTo(0.15f, 25), lantern::rotateTo(0.3f, -25), lantern::rotateTo(0.15f, 0),
                              lantern::rotateTo(0.15f, 15), lantern::rotateTo(0.3f, -15), lantern::rotateTo(0.15f, 0)});
}

}  // namespace

SceneRabunRingan7Lensa::SceneRabunRingan7Lensa(std::optional<Treatment> back)
    : ShortSightStep(steps::mild::kLensFitting, back) {}

lantern::ScenePtr SceneRabunRingan7Lensa::scene() { return makeScene<SceneRabunRingan7Lensa>(); }

lantern::ScenePtr SceneRabunRingan7Lensa::sceneFrom(Treatment back) { return makeScene<SceneRabunRingan7Lensa>(back); }

// Card 1 is what a fitted eye ends on; card kCards is the one each eye's test starts with.
std::string SceneRabunRingan7Lensa::cardImage(int blur) {
    return "SceneRabunBerat5Lensa/KartuTes" + std::to_string(blur) + ".png";
}

// Back to the first eye, with the lens homes on the left side; secondEye() later moves the homes
// to the right. The two card counters are only starting values, since drop() sets both before the
// card flickers.
void SceneRabunRingan7Lensa::resetFlags() {
    eyeDone_ = false;
    dragging_ = {};
    testing_ = false;
    correction_ = 5;
    blurStep_ = 4;
    eye_ = 0;
    for (size_t k = 0; k < homes_.size(); ++k) homes_[k] = {kPanelX, kLensHeights[k]};
}

lantern::Vec2 SceneRabunRingan7Lensa::hole(int eye) const { return holes_[size_t(eye)]; }

// The holes sit on the patient's eyes, the left one first: the trial frame rests between them,
// scaled so that its holes are as far apart as the eyes.
void SceneRabunRingan7Lensa::fitTrialFrame() {
    // The figure must stand in its final place before the eyes are measured, or the holes would be
    // fitted to where it stood earlier.
    standFigure();
    std::array<lantern::Vec2, 2> eyes{};
    for (int e = 0; e < 2; ++e) {
        const lantern::Sprite* eye = e == 0 ? figure_.eyeA() : figure_.eyeB();
        // The eyes belong to the figure, so their centres are taken in world coordinates and
        // brought into this layer, where the touches and the lenses are.
        eyes[size_t(e)] = eye ? convertToNodeSpace(eye->worldBoundingBox().center())
                              : GlobalVar::design(kTrialFrameAt.x, kTrialFrameAt.y);
    }
    // Sorted by x, not by eye name: index 0 is the eye further left on screen, and eye_, the
    // holes, the rings and the badges all follow that order.
    if (eyes[0].x > eyes[1].x) std::swap(eyes[0], eyes[1]);
    holes_ = eyes;
    frameRest_ = (eyes[0] + eyes[1]) * 0.5f;
    // The distance between the holes of the unscaled image. If it is 200 and the eyes are 150
    // apart, the frame is scaled to 0.75. When the figure has no eyes both points coincide, and
    // the check below keeps the frame's scale instead of making it 0.
    const float spread = trialFrame_->contentSize().width * float(2 * lenslayout::kHoleSpread);
    if (spread > 0 && eyes[1].x > eyes[0].x) trialFrame_->setScale((eyes[1].x - eyes[0].x) / spread);
}
lantern::Rect SceneRabunRingan7Lensa::zone(int eye) const {
    const lantern::Vec2 c = hole(eye);
    return {c.x - kZone.width / 2, c.y - kZone.height / 2, kZone.width, kZone.height};
}

void SceneRabunRingan7Lensa::build() {
    addBackdrop();
    addFigure();
    // Has to follow addFigure(), which leaves both pupils at scale 1; this puts back the sizes
    // held in CustomVar.
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    addAt(ZuvoRes::createSprite("PanelAlatBawah.png"), 506, -20);
    trialFrame_ = addAt(ZuvoRes::createSprite("LensaTes.png"), kTrialFrameAt.x, kTrialFrameAt.y + kTrialFrameDrop);
    // An empty sprite stands in for a missing image, because fitTrialFrame() and the opening use
    // the frame without a test.
    if (!trialFrame_) trialFrame_ = add(lantern::Sprite::create());
    // Sets holes_, which addFittedLenses() reads to place the lenses and rings, so it comes first.
    fitTrialFrame();
    card_ = addAt(ZuvoRes::createSprite(cardImage(kCards)), kCardAt.x + kCardSlide, kCardAt.y, 2);
    holder_ = addAt(ZuvoRes::createSprite("TuasKertas.png"), kHolderAt.x + kCardSlide, kHolderAt.y, 2);
    if (auto panel = ZuvoRes::createSprite("PanelSamping1.png")) {
        panel->setPosition(kOffLeft, kPanelY);
        panel_ = add(std::move(panel), 2);
    }
    addLenses();
    addFittedLenses();
    addHomeButton();
    rightLens_ = GlobalVar::getRandom(kFirstRightLens, kLastLens);
}

void SceneRabunRingan7Lensa::addLenses() {
    for (int k = 1; k <= kLenses; ++k) {
        auto lens = ZuvoRes::createSprite("Lensa" + std::to_string(k) + ".png");
        if (!lens) lens = lantern::Sprite::create();  // logged by the loader; the slot stays
        lens->setPosition(kOffLeft, kLensHeights[size_t(k - 1)]);
        lens->setScale(kLensScale);
        if (auto badge = ZuvoRes::createSprite("NilaiLensa" + std::to_string(k) + ".png")) {
            const lantern::Size s = lens->contentSize();
            // The badge is a child of the lens, so this place is relative to the lens image and
            // the badge follows its drags and scaling.
            badge->setPosition(s.width / 2 + kBadgeRight, s.height / 2);
            lens->addChild(std::move(badge));
        }
        lenses_[size_t(k - 1)] = add(std::move(lens), 2);
    }
}

void SceneRabunRingan7Lensa::addFittedLenses() {
    for (int e = 0; e < 2; ++e) {
        auto fitted = ZuvoRes::createSprite("Lensa2.png");
        auto ring = ZuvoRes::createSprite("LensaRing.png");
        auto badge = ZuvoRes::createSprite("NilaiLensa1.png");
        if (!fitted) fitted = lantern::Sprite::create();
        if (!ring) ring = lantern::Sprite::create();
        if (!badge) badge = lantern::Sprite::create();
        fitted->setPosition(hole(e));
        fitted->setVisible(false);
        ring->setPosition(hole(e));
        ring->setVisible(false);
        const lantern::Size s = ring->contentSize();
        badge->setPosition(s.width / 2 + kBadgeRight, s.height / 2);
        badge->setVisible(false);
        // Hung on the ring, so it wobbles with it. It stays hidden until fixing() shows it.
        badges_[size_t(e)] = ring->add(std::move(badge));
        fitted_[size_t(e)] = add(std::move(fitted), 1);
        rings_[size_t(e)] = add(std::move(ring), 1);
    }
}

// Each piece is first put at its outside place and then moved by exactly the opposite offset, so
// it ends at its resting place wherever it stood before. Touches are refused until afterOpening().
void SceneRabunRingan7Lensa::playOpening() {
    frozen_ = true;
    standFigure();
    trialFrame_->setPosition(frameRest_ + lantern::Vec2{0, kTrialFrameDrop});
    trialFrame_->runAction(lantern::moveBy(kOpeningSeconds, {0, -kTrialFrameDrop}));
    card_->setPosition(GlobalVar::design(kCardAt.x + kCardSlide, kCardAt.y));
    holder_->setPosition(GlobalVar::design(kHolderAt.x + kCardSlide, kHolderAt.y));
    card_->runAction(lantern::moveBy(kOpeningSeconds, {-kCardSlide, 0}));
    holder_->runAction(lantern::moveBy(kOpeningSeconds, {-kCardSlide, 0}));
    if (panel_) {
        panel_->setPosition(kOffLeft, kPanelY);
        panel_->runAction(lantern::moveBy(0.5f, {kSlideIn, 0}));
    }
    for (int k = 1; k <= kLenses; ++k) {
        lens(k)->setPosition(kOffLeft, kLensHeights[size_t(k - 1)]);
        lens(k)->runAction(lantern::easeBackOut(lantern::moveBy(1, {kSlideIn, 0})));
    }
    afterDelay(kOpeningSeconds, [this] { afterOpening(); });
}

void SceneRabunRingan7Lensa::afterOpening() {
    frozen_ = false;
    for (int e = 0; e < 2; ++e) {
        fitted_[size_t(e)]->setVisible(true);
        rings_[size_t(e)]->setVisible(true);
    }
}

bool SceneRabunRingan7Lensa::anyDragging() const {
    for (bool d : dragging_)
        if (d) return true;
    return false;
}

// One drag at a time. A lens with a running action, sliding in or growing back, cannot be taken,
// which also guards the lenses during the change of sides, when frozen_ is already down.
bool SceneRabunRingan7Lensa::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_ || anyDragging()) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (int k = 1; k <= kLenses; ++k) {
        lantern::Sprite* l = lens(k);
        if (!l->boundingBox().contains(at) || l->runningActionCount() > 0) continue;
        dragging_[size_t(k - 1)] = true;
        l->setScale(1);
        ZuvoAudio::playEffect("sfx/button", false);
    }
    return true;
}

void SceneRabunRingan7Lensa::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    for (int k = 1; k <= kLenses; ++k) {
        if (!dragging(k)) continue;
        lens(k)->setPosition(at);
        lens(k)->setLocalZOrder(2);
    }
}

// Only the hole of the eye under test accepts a lens, and touching its zone with any part of the
// lens box is enough. Whether it was dropped in or missed, endDrag() then sends the lens home.
void SceneRabunRingan7Lensa::onTouchEnded(const lantern::Touch&) {
    for (int k = 1; k <= kLenses && !testing_; ++k) {
        if (!dragging(k)) continue;
        const lantern::Rect box = lens(k)->boundingBox();
        if (box.intersects(zone(eye_))) {
            drop(k, eye_);
            break;
        }
    }
    endDrag();
}

void SceneRabunRingan7Lensa::drop(int k, int eye) {
    // The right lens gives 1, a wrong one a random 2 to kCards. correctionLevel() later takes one
    // off, so only the right lens reaches 0 and finishes the eye. Both counters start equal, which
    // blurSetter() relies on for its first step.
    correction_ = blurStep_ = k == rightLens_ ? 1 : GlobalVar::getRandom(2, kCards);
    testing_ = true;
    ZuvoAudio::playEffect("sfx/lensa", false);
    frozen_ = true;
    ZuvoRes::initSprite(fitted_[size_t(eye)], "Lensa" + std::to_string(k) + ".png");
    ZuvoRes::initSprite(badges_[size_t(eye)], "NilaiLensa" + std::to_string(k) + ".png");
    lantern::Sprite* r = rings_[size_t(eye)];
    r->stopAllActions();
    r->runAction(lantern::sequence({lantern::moveTo(0.2f, hole(eye)), wobble()}));
    afterDelay(kFixingDelay, [this] { fixing(); });
}

void SceneRabunRingan7Lensa::endDrag() {
    for (int k = 1; k <= kLenses; ++k) {
        lantern::Sprite* l = lens(k);
        if (!dragging(k) || l->runningActionCount() > 0) continue;
        // The lens does not travel back: it vanishes where it was let go and grows at its home.
        l->setScale(0);
        l->setPosition(lensHome(k));
        l->stopAllActions();
        l->runAction(lantern::easeBackOut(lantern::scaleTo(0.4f, kLensScale)));
    }
    dragging_ = {};
}

void SceneRabunRingan7Lensa::fixing() {
    frozen_ = true;
    badges_[0]->setVisible(true);
    if (eye_ == 1) badges_[1]->setVisible(true);
    std::vector<lantern::ActionPtr> steps;
    for (int i = 0; i < kFlickers; ++i) {
        steps.push_back(lantern::callFunc([this] { blurSetter(); }));
        steps.push_back(lantern::delay(kFlickerWait));
    }
    // The verdict comes after the last flicker and before unfreeze(), so no new lens can be tried
    // until this one is judged.
    steps.push_back(lantern::callFunc([this] { correctionLevel(); }));
    steps.push_back(lantern::callFunc([this] { unfreeze(); }));
    runAction(lantern::sequence(std::move(steps)));
}

void SceneRabunRingan7Lensa::blurSetter() {
    // Alternates between correction_ and one below it, never under 1. With a wrong lens at 3 the
    // cards go 2, 3, 2, 3; with the right lens at 1 the card stays at 1, so it does not flicker.
    blurStep_ = blurStep_ == correction_ ? std::max(1, blurStep_ - 1) : std::max(1, correction_);
    ZuvoRes::initSprite(card_, cardImage(blurStep_));
}

// After a wrong lens nothing else happens here: the eye stays open and the next drop() sets
// correction_ afresh.
void SceneRabunRingan7Lensa::correctionLevel() {
    --correction_;
    if (correction_ == 0) eyeDone_ = true;
    if (!eyeDone_) return;
    if (eye_ == 0) {
        secondEye();
    } else {
        bothEyes();
    }
}

// The first eye fitted: the card goes across, the panel and the lenses leave left and come in
// from the right, the panel mirrored.
void SceneRabunRingan7Lensa::secondEye() {
    // A new draw for the second eye, which may pick the same lens again.
    rightLens_ = GlobalVar::getRandom(kFirstRightLens, kLastLens);
    eyeDone_ = false;
    correction_ = 5;
    blurStep_ = 4;
    eye_ = 1;
    ZuvoRes::initSprite(card_, cardImage(1));
    holder_->runAction(lantern::moveBy(kCardAcrossSeconds, {-kCardAcross, 0}));
    card_->runAction(lantern::moveBy(kCardAcrossSeconds, {-kCardAcross, 0}));
    // From 86 the panel goes to -214, jumps to 1238 plus twice the margin, and comes in to 938
    // plus twice the margin, the mirror of its first place on a 1024 wide design.
    const float jump = 2 * margin() + kRightJump;
    if (panel_) {
        panel_->runAction(
            lantern::sequence({lantern::moveBy(0.5f, {-kSlideIn, 0}), lantern::moveBy(0, {jump, 0}),
                               lantern::callFunc([this] { panel_->setFlippedX(true); }), lantern::delay(0.2f),
                               lantern::easeBackOut(lantern::moveBy(0.5f, {-kSlideIn, 0}))}));
    }
    for (int k = 1; k <= kLenses; ++k) {
        lens(k)->runAction(lantern::sequence({lantern::moveBy(0.5f, {-kSlideIn, 0}), lantern::moveBy(0, {jump, 0}),
                                              lantern::delay(0.25f + 0.25f * float(k)),
                                              lantern::easeBackOut(lantern::moveBy(1, {-kSlideIn, 0}))}));
        // The same sum as the slide's end, set at once so that a lens let go on this side returns
        // here. A change to the slide must be made here too.
        homes_[size_t(k - 1)] = {2 * margin() + kRightJump + kOffLeft - kSlideIn, kLensHeights[size_t(k - 1)]};
    }
    afterDelay(kNextEyeDelay, [this] { nextEye(); });
}

void SceneRabunRingan7Lensa::nextEye() { ZuvoRes::initSprite(card_, cardImage(kCards)); }

// Both eyes fitted: everything leaves, the step is done and the scene closes on its own.
void SceneRabunRingan7Lensa::bothEyes() {
    holder_->runAction(lantern::moveBy(1, {0, -kEndingDrop}));
    card_->runAction(lantern::moveBy(1, {0, -kEndingDrop}));
    badges_[0]->setVisible(false);
    badges_[1]->setVisible(false);
    // These wait a second, so the card and its holder are gone before the frame, lenses and rings
    // rise together.
    for (lantern::Sprite* s : {trialFrame_, fitted_[0], fitted_[1], rings_[0], rings_[1]}) {
        s->runAction(lantern::sequence({lantern::delay(1), lantern::moveBy(1, {0, kFrameLift})}));
    }
    markStepDone();
    // The panel and lenses are on the right by now, so the offset that brought them in on the left
    // takes them out here.
    if (panel_) panel_->runAction(lantern::moveBy(0.5f, {kSlideIn, 0}));
    for (int k = 1; k <= kLenses; ++k) lens(k)->runAction(lantern::moveBy(0.5f, {kSlideIn, 0}));
    afterDelay(kEndingSeconds, [this] { playClosing(); });
}

void SceneRabunRingan7Lensa::unfreeze() {
    frozen_ = false;
    testing_ = false;
}

void SceneRabunRingan7Lensa::afterClosing() {
    if (destination_ != kToMainScene) {
        SubTestScene::afterClosing();
        return;
    }
    stopActionsAndEffects();
    // Played after the stop, which would otherwise cut it off.
    ZuvoAudio::playEffect("sfx/done_effect1", false);
    followRoute();
}
