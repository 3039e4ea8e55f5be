// The eye-discharge treatment on the frame: the swollen face, the pipette, the tissue's wiping,
// the operation views with laser and tweezers, and cekEnd.
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

using namespace discharge;

namespace {

// Runs the treatment by touch: onTouchBegan picks up the tool that the ticks and the open view
// allow and notes it in carried_, and the move and end handlers pass the finger on to it. The
// tissue is handled here, while pipette, views, laser and tweezers are objects that report back
// through hooks. Wiping off all globs makes the magnifier usable; unfreeze closes a view once its
// stones and germs are dealt with. Drops and operations both lead to cekEnd, which starts the
// finishing when both are ticked.
constexpr FrameStyle kDischargeStyle{.treatment = Treatment::Discharge, .bodyHeights = &kBodyHeightsDischarge};

// The tissue image at 5 and a carried tool at 6 lie above all of these.
constexpr int kPanelZ = 2, kToolZ = 3, kTickZ = 4, kDimmerZ = 1;
// The eyelids at 3 cover the germs, pupil and redness, while the globs at 4 stay visible on top of
// the lids.
constexpr int kRednessZ = 0, kPupilZ = 1, kFaceGermZ = 2, kEyelidZ = 3, kGlobZ = 4;  // inside an eye
// Compared with p_, which counts from 1, so this patient's table rows are at index 5.
constexpr int kShinta = 6;
constexpr float kShintaPupilDrop = -10;
constexpr float kZoomTop = 540, kZoomFactor = 1.6f;
constexpr const char* kTissueImage = "AlatTisu.png";
constexpr const char* kGermImage = "Kuman1.png";
constexpr const char* kRubSound = "sfx/gosok";
constexpr const char* kDoneSound = "sfx/done_effect1";
constexpr const char* kLaserSound = "sfx/laser";

// Two different numbers from lo to hi.
std::array<int, 2> twoDifferent(int lo, int hi) {
    const int a = GlobalVar::getRandom(lo, hi);
    // Needs lo < hi: with equal bounds the loop below would never find a second number.
    int b = GlobalVar::getRandom(lo, hi);
    while (b == a) b = GlobalVar::getRandom(lo, hi);
    return {a, b};
}

// A centre of (100, 100) with a 20 by 20 size gives a rectangle starting at (90, 90).
lantern::Rect squareAround(lantern::Vec2 c, lantern::Size s) {
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

// The fire that bursts from a burnt germ.
std::shared_ptr<lantern::ParticleSystem> makeFire() {
    auto fire = lantern::ParticleSystem::fire();
    fire->setDuration(0.4f);
    fire->setLife(0.8f);
    fire->setSpeed(400);
    fire->setStartColor({1, 1, 1, 1});
    fire->setStartColorVar({1, 1, 1, 1});
    fire->setEndColor({0.1f, 0.1f, 0.1f, 0.2f});
    fire->setEndColorVar({0.1f, 0.1f, 0.1f, 0.2f});
    fire->setBlendAdditive(true);
    // The fire takes itself out of the view when it has burnt down, so burn keeps no pointer to
    // it.
    fire->setAutoRemoveOnFinish(true);
    fire->setScale(0.5f);
    return fire;
}

}  // namespace

Belek1HalamanUtama::Belek1HalamanUtama() : OperationFrame(kDischargeStyle) {}

lantern::ScenePtr Belek1HalamanUtama::scene() { return makeScene<Belek1HalamanUtama>(); }

void Belek1HalamanUtama::resetFlags() {
    resetOperationPieces();
    laser_ = DischargeLaser();
    faceGerms_ = {};
    globs_ = {};
    // Starts full rather than at zero, because wiping subtracts from it.
    strength_.fill(kFullStrength);
    announced_ = {};
    operated_ = {};
    // Must be emptied, as must viewGerms_: buildViews appends to both, and leftover entries would
    // shift the slot numbers.
    stones_ = {};
    viewGerms_ = {};
    tissueImage_ = nullptr;
    rubbing_ = false;
    rubId_ = -1;
    stonesDone_ = false;
    finishing_ = false;
}

// ---------------------------------------------------------------- building

void Belek1HalamanUtama::build() {
    addBackground();
    addToolPanel(kPanelZ);
    for (const ToolRow& t : kTools) addTool(t.icon, t.carried, t.home.x, t.home.y, t.usableAtStart, kToolZ);
    for (const ToolRow& t : kTools) addTick(t.tick.x, t.tick.y, kTickZ);
    addDimmer(kDimmerZ);
    addFigure(Mouth::InPain);
    buildFace();
    buildViews();
    // Comes after buildViews, because the laser's setup copies the germ lists that are filled
    // there.
    setUpTools();
    addHomeButton();
}

void Belek1HalamanUtama::buildFace() {
    redness_ = figure_.addRednessInEyes(kRednessZ);
    const float d = kPatientPlacements[size_t(p_ - 1)].pupilOffset;
    const float dy = p_ == kShinta ? kShintaPupilDrop : 0;
    // The offsets mirror each other: with d = 3 one pupil moves by 3 and the other by -3, both at
    // the same height.
    figure_.movePupilsInto(eyeA(), eyeB(), {d, dy}, {-d, dy}, kPupilZ);

    // Three germs show on each eye: two of 0-4, germ 5 and one of 6-9 stay hidden.
    const std::array<int, 2> hiddenA = twoDifferent(0, 4);
    const int hiddenB = GlobalVar::getRandom(6, 9);
    for (int i = 0; i < kFaceGerms; ++i) {
        auto germ = spriteOrEmpty(kGermImage);
        germ->setPosition(kFaceGermPlaces[size_t(i)].at);
        germ->setRotation(kFaceGermPlaces[size_t(i)].rotation);
        germ->setScale(kFaceGermScale);
        germ->setTag(kAlive);
        // With hiddenA {1, 3} and hiddenB 7, germs 0, 2 and 4 show on one eye and 6, 8 and 9 on
        // the other. Patient 6 shows none.
        const bool hidden = i == hiddenA[0] || i == hiddenA[1] || i == 5 || i == hiddenB || p_ == kShinta;
        if (hidden) {
            // A hidden germ is still created, so that index 0-4 keeps meaning one eye and 5-9 the
            // other.
            germ->setOpacity(0);
            germ->setTag(kGone);
        }
        lantern::Sprite* eye = i < 5 ? eyeA() : eyeB();
        faceGerms_[size_t(i)] = eye ? eye->add(germ, kFaceGermZ) : nullptr;
    }

    eyelids_ = figure_.addEyelids(nullptr, nullptr, kEyelidZ);

    const lantern::Vec2 shift = kGlobShift[size_t(p_ - 1)];
    for (int i = 0; i < kGlobs; ++i) {
        const GlobRow& row = kGlobRows[size_t(i)];
        auto glob = spriteOrEmpty(row.image);
        glob->setPosition(row.base + shift);
        glob->setRotation(i == kGlobs - 1 && p_ == kShinta ? kShintaLastGlobRotation : row.rotation);
        glob->setTag(kAlive);
        // The first kGlobsOnA globs lie on eye A and the rest on eye B; wipe relies on the same
        // split to tell when an eye is done.
        lantern::Sprite* eye = i < kGlobsOnA ? eyeA() : eyeB();
        globs_[size_t(i)] = eye ? eye->add(glob, kGlobZ) : nullptr;
    }
}

void Belek1HalamanUtama::buildViews() {
    OperationView::Setup setup = viewSetup(kMagnifier);
    // stonesDone_ speaks of the open view only, so each opening clears it; otherwise the second
    // view would start with its stones counted as done. The pipette stays locked until closeView
    // frees it.
    setup.hooks.opening = [this](EyeSide) {
        stonesDone_ = false;
        toolPanel_.setUsable(kPipette, false);
        carried_ = Carried::None;
    };
    views_ = OperationView(setup);

    // One stone image per slot, the same in both views.
    std::array<std::string, kSlots> stoneImages;
    for (auto& image : stoneImages)
        image = "Belek3BersihkanBelek/Batu" + std::to_string(GlobalVar::getRandom(1, 2)) + ".png";
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        const size_t v = size_t(e);
        const std::array<int, 2> absent = twoDifferent(0, kSlots - 1);
        for (int i = 0; i < kSlots; ++i) {
            stones_[v].push_back(addViewItem(e, stoneImages[size_t(i)], kStones[v][size_t(i)], TweezersTray::kLoose));
            // An absent germ is made too, but invisible and tagged kGone, so the list index stays
            // the slot number and viewHasLiveGerm passes over it.
            const bool gone = i == absent[0] || i == absent[1];
            lantern::Sprite* germ = addViewItem(e, kGermImage, kViewGerms[v][size_t(i)], gone ? kGone : kAlive);
            germ->setVisible(!gone);
            viewGerms_[v].push_back(germ);
        }
    }
}

void Belek1HalamanUtama::setUpTools() {
    Pipette::Setup pipette = pipetteSetup(kPipette);
    pipette.layout.carriedZ = kCarriedZ;
    pipette.layout.movingZ = 2;
    pipette.hooks.eyeFinished = [this](EyeSide e) {
        // For an eye already operated on, the eyelid is left as it is.
        if (!operated_[size_t(e)]) showEyelid(e, true);
    };
    pipette.hooks.bothDone = [this] {
        afterDelay(kTickDelay, [this] { toolPanel_.tick(0)->setVisible(true); });
        toolPanel_.setUsable(kPipette, false);
        ZuvoAudio::playEffect(kDoneSound, false);
        // cekEnd returns early unless tick 0 is shown, so it runs at 0.55 s, just after the tick
        // appears at 0.5 s.
        afterDelay(kCekEndDelay, [this] { cekEnd(); });
        // Locks the pipette a second time, since a view closing before the tick shows makes it
        // usable again.
        afterDelay(kTickDelay, [this] { disablePipet(); });
    };
    pipette_ = Pipette(pipette);

    DischargeLaser::Setup laser;
    laser.layer = this;
    laser.panel = &toolPanel_;
    laser.tool = kLaser;
    laser.views = &views_;
    // The lists are copied but point to the same sprites, so tags set on either side are seen by
    // both.
    laser.germs = viewGerms_;
    laser.hooks.burn = [this](EyeSide e, lantern::Vec2 at) {
        // Must be set before the call, as bakarKiri and bakarKanan take no position and burn reads
        // it from here.
        firePos_ = at;
        e == EyeSide::Left ? bakarKiri() : bakarKanan();
    };
    laser.hooks.freeze = [this] { freezing(); };
    laser.hooks.unfreeze = [this] { unfreeze(); };
    laser_ = DischargeLaser(laser);

    TweezersTray::Setup tweezers = tweezersSetup(kTweezers);
    tweezers.hooks.allInTray = [this](EyeSide) {
        // Only noted here; whether the view closes is decided in unfreeze, which also looks at the
        // germs.
        stonesDone_ = true;
        carried_ = Carried::None;
    };
    tweezers_ = TweezersTray(tweezers);
}

void Belek1HalamanUtama::openingExtras() {
    // The resting place from which the tissue's zoom is worked out and to which putTissueBack
    // returns the body.
    if (body()) bodyPos_ = body()->position();
}

// ---------------------------------------------------------------- shared members

void Belek1HalamanUtama::disablePipet() { toolPanel_.setUsable(kPipette, false); }

// Runs kRubSeconds after a rub began. Clearing rubbing_ lets the next contact start the sound
// again.
void Belek1HalamanUtama::eGosok() {
    rubbing_ = false;
    ZuvoAudio::stop(rubId_);
    rubId_ = -1;
}

void Belek1HalamanUtama::activateOperation() {
    toolPanel_.setUsable(kLaser, true);
    toolPanel_.setUsable(kTweezers, true);
}

bool Belek1HalamanUtama::viewHasLiveGerm(EyeSide e) const {
    const auto& germs = viewGerms_[size_t(e)];
    return std::any_of(germs.begin(), germs.end(), [](const lantern::Sprite* g) { return g->tag() == kAlive; });
}

void Belek1HalamanUtama::unfreeze() {
    laser_.tintDotBlack();
    // Brings the tags up to date first, because viewHasLiveGerm reads tags and not visibility; an
    // invisible germ could otherwise keep the view open.
    for (const auto& germs : viewGerms_) {
        for (lantern::Sprite* g : germs) {
            if (!g->isVisible()) g->setTag(kGone);
        }
    }
    const int side = shownSide();
    // Stones and germs may be finished in either order, so both are tested each time. The
    // isClosing test keeps a view from being closed twice.
    if (stonesDone_ && side >= 0 && !viewHasLiveGerm(EyeSide(side)) && !views_.isClosing()) {
        closeView(EyeSide(side));
        return;  // frozen until the magnifier is home again
    }
    frozen_ = false;
}

void Belek1HalamanUtama::closeView(EyeSide e) {
    // Left stands for face germs 0-4, the other side for 5-9, as laid out in buildFace.
    const int first = e == EyeSide::Left ? 0 : 5;
    for (int i = first; i < first + 5; ++i) faceGerms_[size_t(i)]->setVisible(false);
    operated_[size_t(e)] = true;
    // The pipette was locked when the view opened; it comes back only if the drops are still to be
    // done.
    if (!toolPanel_.tickShown(0)) toolPanel_.setUsable(kPipette, true);
    freezing();
    views_.close(e);
    toolPanel_.setUsable(kLaser, false);
    toolPanel_.setUsable(kTweezers, false);
    // The view can finish while the finger still holds a tool, so it is put down here. With
    // carried_ cleared afterwards, lifting the finger does not release the laser again.
    if (carried_ == Carried::Laser) laser_.release(false);
    if (carried_ == Carried::Tweezers) tweezers_.release(stones_[size_t(e)]);
    carried_ = Carried::None;
}

void Belek1HalamanUtama::initLup() {
    toolPanel_.settle(kMagnifier);
    views_.setClosing(false);
    toolPanel_.setUsable(kLaser, false);
    // After the first eye the magnifier stays in play; only when both are done do its tick and
    // those of the laser and tweezers appear.
    if (!operated_[0] || !operated_[1]) return;
    toolPanel_.setUsable(kMagnifier, false);
    for (int t : {2, 3, 4}) toolPanel_.tick(t)->setVisible(true);
    toolPanel_.icon(kTweezers)->setLocalZOrder(kToolZ);
    // Once the magnifier has grown back and unfrozen the scene, so the finishing owns it.
    afterDelay(kCekEndDelay, [this] { cekEnd(); });
}

void Belek1HalamanUtama::cekEnd() {
    // Whichever of drops and operations ends last gets past this line: tick 0 stands for the
    // drops, tick 2 for the operations. finishing_ keeps the result from starting twice.
    if (finishing_ || !toolPanel_.tickShown(0) || !toolPanel_.tickShown(2)) return;
    finishing_ = true;
    runFinishing(patientCheer());
}

void Belek1HalamanUtama::burn(EyeSide e) {
    ZuvoAudio::playEffect(kLaserSound, false);
    auto fire = makeFire();
    fire->setPosition(firePos_);
    // The fire becomes a child of the view, so firePos_ is taken in the view's coordinates.
    views_.view(e)->add(fire, kViewItemZ);
}

void Belek1HalamanUtama::bakarKiri() { burn(EyeSide::Left); }
void Belek1HalamanUtama::bakarKanan() { burn(EyeSide::Right); }

// ---------------------------------------------------------------- the tissue

lantern::Rect Belek1HalamanUtama::globTarget(int i) const {
    const lantern::Sprite* g = globs_[size_t(i)];
    if (!g) return {};
    // A glob sits inside an eye on a body that zooms, so its centre goes through world coordinates
    // into the layer's. The square keeps its size whatever the zoom.
    return squareAround(convertToNodeSpace(g->worldBoundingBox().center()), kGlobTarget);
}

lantern::Rect Belek1HalamanUtama::wipingCorner() const {
    if (!tissueImage_) return {};
    // With the tissue at (300, 200) the corner starts at (350, 170) and reaches to (400, 220).
    return {tissueImage_->position() + kWipingCorner.origin, kWipingCorner.size};
}

void Belek1HalamanUtama::pickUpTissue() {
    toolPanel_.pickUp(kTissue, false, kCarriedZ);
    carried_ = Carried::Tissue;
    lantern::Sprite* b = body();
    // Ends a zoom back that may still be running. The new target is worked out from bodyPos_ and
    // not from the current place, so an interrupted zoom adds no drift.
    b->stopAllActions();
    // A body resting 20 below kBodyDesign.y is moved to 540 - 20 * 1.6 = 508, keeping its x.
    const lantern::Vec2 zoomed{bodyPos_.x, kZoomTop - (PatientFigure::kBodyDesign.y - bodyPos_.y) * kZoomFactor};
    b->runAction(lantern::spawn({lantern::scaleTo(kZoomSeconds, kZoomScale), lantern::moveTo(kZoomSeconds, zoomed)}));
    showEyelid(EyeSide::Left, false);
    showEyelid(EyeSide::Right, false);
}

void Belek1HalamanUtama::wipe(lantern::Vec2 at) {
    // The first move only creates the image under the finger; wiping starts with the next one.
    if (!tissueImage_) {
        auto tissue = spriteOrEmpty(kTissueImage);
        tissue->setPosition(at);
        tissueImage_ = add(tissue, kTissueZ);
        return;
    }
    tissueImage_->setPosition(at);
    const lantern::Rect corner = wipingCorner();
    for (int i = 0; i < kGlobs; ++i) {
        lantern::Sprite* g = globs_[size_t(i)];
        if (!g || g->tag() != kAlive || !corner.intersects(globTarget(i))) continue;
        if (!rubbing_) {
            rubbing_ = true;
            rubId_ = ZuvoAudio::playEffect(kRubSound, false);
            afterDelay(kRubSeconds, [this] { eGosok(); });
        }
        // The strength doubles as the opacity, so a glob pales with each move that touches it.
        // Below kWipedBelow it is tagged kGone, which makes later moves skip it while the rest
        // fades.
        int& s = strength_[size_t(i)];
        s -= kWipeStep;
        g->setOpacity(uint8_t(s));
        if (s < kWipedBelow) {
            s = 0;
            g->setTag(kGone);
            g->runAction(lantern::fadeOut(kWipedFadeSeconds));
        }
    }
    auto gone = [this](int from, int to) {
        // A null glob counts as gone, so a missing piece cannot hold up its eye.
        return std::all_of(globs_.begin() + from, globs_.begin() + to,
                           [](const lantern::Sprite* g) { return !g || g->tag() != kAlive; });
    };
    const bool eyeDone[] = {gone(0, kGlobsOnA), gone(kGlobsOnA, kGlobs)};
    for (size_t e = 0; e < 2; ++e) {
        if (eyeDone[e] && !announced_[e]) {
            announced_[e] = true;
            ZuvoAudio::playEffect(kDoneSound, false);
        }
    }
}

void Belek1HalamanUtama::putTissueBack() {
    if (tissueImage_) tissueImage_->removeFromParent();
    tissueImage_ = nullptr;
    toolPanel_.putBack(kTissue);
    carried_ = Carried::None;
    lantern::Sprite* b = body();
    b->stopAllActions();
    b->runAction(lantern::spawn(
        {lantern::scaleTo(kZoomSeconds, PatientFigure::kBodyScale), lantern::moveTo(kZoomSeconds, bodyPos_)}));
    showEyelid(EyeSide::Left, true);
    showEyelid(EyeSide::Right, true);
    // Tested only when the tissue is let go. Strengths are kept between pick-ups, so the wiping
    // may be spread over several.
    const bool allGone =
        std::none_of(globs_.begin(), globs_.end(), [](const lantern::Sprite* g) { return g && g->tag() == kAlive; });
    if (allGone) {
        toolPanel_.markDone(1, kTissue);
        toolPanel_.setUsable(kMagnifier, true);
    }
}

// ---------------------------------------------------------------- touches

bool Belek1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (pipette_.tap(at)) return true;
    const int side = shownSide();
    // The state tests stand before each tryPickUp on purpose: && then skips the call, which would
    // pick the tool up, when its step is not due.
    if (!toolPanel_.tickShown(0) && side < 0 && pipette_.tryPickUp(at)) {
        carried_ = Carried::Pipette;
    } else if (!toolPanel_.tickShown(1) && toolPanel_.holds(kTissue, at)) {
        pickUpTissue();
    } else if (toolPanel_.tickShown(1) && side < 0 && !(operated_[0] && operated_[1]) && views_.tryPickUp(at)) {
        carried_ = Carried::Magnifier;
    } else if (side >= 0 && laser_.tryPickUp(at, EyeSide(side))) {
        carried_ = Carried::Laser;
    } else if (side >= 0 && !stonesDone_ && tweezers_.tryPickUp(at)) {
        carried_ = Carried::Tweezers;
    }
    return true;
}

void Belek1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (moveSharedPiece(at, stones_)) return;
    if (carried_ == Carried::Tissue) wipe(at);
    else if (carried_ == Carried::Laser) laser_.follow(at, frozen_);
}

void Belek1HalamanUtama::onTouchEnded(const lantern::Touch&) {
    if (!releaseSharedPiece(stones_)) {
        if (carried_ == Carried::Tissue) putTissueBack();
        else if (carried_ == Carried::Laser) laser_.release(frozen_);
    }
    carried_ = Carried::None;
}
