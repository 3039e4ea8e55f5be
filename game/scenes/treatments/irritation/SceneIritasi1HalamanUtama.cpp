// The irritation treatment on the frame: the red, half-closed eyes, the pipette, the magnifier's
// two operation views with their hairs and dirty fluid, and the finishing after the second eye.
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"

using namespace irritation;

namespace {

constexpr FrameStyle kIrritationStyle{.treatment = Treatment::Irritation, .bodyHeights = &kBodyHeightsDischarge};

constexpr int kPanelZ = 2, kTickZ = 5, kDimmerZ = 1;
// The lid image covers this share of the eye from the top, so the lower 58 % stays open.
constexpr float kEyelidCover = 0.42f;  // of the eye's height, from its top: half closed, the pupil showing
constexpr int kRednessZ = 1, kPupilZ = 0, kEyelidZ = 1;  // the overlays over the eyes; inside an overlay
constexpr int kPipetteMovingZ = 2;
constexpr const char* kDoneSound = "sfx/done_effect1";
constexpr const char* kReleaseSound = "sfx/button";

// The magnifier aims at the pipette's squares; let go away from the eyes it regrows in 0.5 s.
OperationViewLayout irritationViews() {
    OperationViewLayout l;
    // The target comes from a default PipetteLayout, so the magnifier follows any change to the
    // pipette's squares.
    l.eyeTarget = PipetteLayout{}.target;
    l.returnSeconds = 0.5f;
    return l;
}

TweezersTrayLayout irritationTweezers() {
    TweezersTrayLayout l;
    l.traySlideSeconds = 0.25f;
    l.exitSlide = 400;
    l.exitBackOut = true;
    l.regrowSeconds = 0.25f;
    l.holdingImage = "SceneIritasi3_Operasi/AlatPinset2.png";
    l.buttonSound = true;
    l.carriedZ = -1;
    return l;
}

}  // namespace

SceneIritasi1HalamanUtama::SceneIritasi1HalamanUtama() : OperationFrame(kIrritationStyle) {}

lantern::ScenePtr SceneIritasi1HalamanUtama::scene() { return makeScene<SceneIritasi1HalamanUtama>(); }

// Clearing the two sprite lists matters because buildViews appends to them: leftovers would be
// tested by cekView alongside the new items. The fresh CottonBud has no panel until setUpTools
// gives it one.
void SceneIritasi1HalamanUtama::resetFlags() {
    resetOperationPieces();
    cottonBud_ = CottonBud();
    hairs_ = {};
    spots_ = {};
    operationActive_ = false;
    hairsDone_ = false;
    finishing_ = false;
}

// ---------------------------------------------------------------- building

void SceneIritasi1HalamanUtama::build() {
    addBackground();
    addToolPanel(kPanelZ);
    // Tools and ticks are added in table order, which is the order of ToolIndex. The later calls
    // that address an icon or a tick by number rely on that, so a new row must go into the table
    // and the enum at the same place.
    for (const ToolRow& t : kTools) addTool(t.icon, t.carried, t.home.x, t.home.y, t.usableAtStart, t.z);
    for (const ToolRow& t : kTools) addTick(t.tick.x, t.tick.y, kTickZ);
    addDimmer(kDimmerZ);
    addFigure(Mouth::InPain);
    // Works on figure_, so it has to come after addFigure.
    buildFace();
    buildViews();
    setUpTools();
    addHomeButton();
}

void SceneIritasi1HalamanUtama::buildFace() {
    redness_ = figure_.addRedness(kRednessZ);
    // The pupils and eyelids live in the overlays but do not fade with the redness.
    for (lantern::Sprite* overlay : redness_) {
        if (overlay) overlay->setCascadeOpacity(false);
    }
    // Patients are numbered from 1, the table from 0. The offset is mirrored between the eyes: a
    // value of 3 puts one pupil at x 3 and the other at x -3.
    const float d = kPatientPlacements[size_t(p_ - 1)].pupilOffset;
    figure_.movePupilsInto(redness_[0], redness_[1], {d, kPupilDrop}, {-d, kPupilDrop}, kPupilZ);
    // Drawn above the face, the lids stand on the eyes as drawn (the discharge scene's offsets
    // rely on the face hiding what reaches past the eye).
    eyelids_ = figure_.addEyelidsOnEyes(redness_[0], redness_[1], kEyelidZ, kEyelidCover);
}

void SceneIritasi1HalamanUtama::buildViews() {
    OperationView::Setup setup = viewSetup(kMagnifier);
    setup.layout = irritationViews();
    // hairsDone_ is cleared per view, otherwise the tweezers would stay refused for the second
    // eye. With carried_ back at None, lifting the finger afterwards makes no release sound.
    setup.hooks.opening = [this](EyeSide) {
        hairsDone_ = false;
        carried_ = Carried::None;
    };
    views_ = OperationView(setup);

    // The hair images alternate from slot to slot, the same in both views.
    std::array<int, kHairs> hairKind{};
    // With two kinds and no equal neighbours, this first draw settles the whole row: 1, 2, 1, 2, 1
    // or 2, 1, 2, 1, 2. The redraw loop can end only because there is more than one kind.
    hairKind[0] = GlobalVar::getRandom(1, 2);
    for (size_t i = 1; i < kHairs; ++i) {
        do {
            hairKind[i] = GlobalVar::getRandom(1, 2);
        } while (hairKind[i] == hairKind[i - 1]);
    }
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        const size_t v = size_t(e);
        for (size_t i = 0; i < kHairs; ++i)
            hairs_[v].push_back(addViewItem(e, hairImage(hairKind[i]), kHairPlaces[v][i], TweezersTray::kLoose));
        // Unlike the hairs, each spot draws its image independently, so neighbours may look alike.
        // The tag given here is what cekView searches for.
        for (size_t i = 0; i < kSpots; ++i)
            spots_[v].push_back(
                addViewItem(e, spotImage(GlobalVar::getRandom(1, 2)), kSpotPlaces[v][i], CottonBud::kPresent));
    }
}

void SceneIritasi1HalamanUtama::setUpTools() {
    Pipette::Setup pipette = pipetteSetup(kPipette);
    pipette.layout.movingZ = kPipetteMovingZ;
    // The magnifier is made usable at once, but onTouchBegan also asks for tick 0, so it can be
    // picked up only when the tick appears 0.5 s later.
    pipette.hooks.bothDone = [this] {
        afterDelay(kTickDelay, [this] { toolPanel_.tick(0)->setVisible(true); });
        toolPanel_.setUsable(kMagnifier, true);
        toolPanel_.setUsable(kPipette, false);
        ZuvoAudio::playEffect(kDoneSound, false);
    };
    pipette_ = Pipette(pipette);

    TweezersTray::Setup tweezers = tweezersSetup(kTweezers);
    tweezers.layout = irritationTweezers();
    // From here the tweezers are refused until another view opens, and new touches are refused
    // until the unfreeze hook runs.
    tweezers.hooks.allInTray = [this](EyeSide) {
        hairsDone_ = true;
        carried_ = Carried::None;
        freezing();
    };
    // The tray has gone: with every spot gone too, the view closes without waiting for a touch.
    tweezers.hooks.unfreeze = [this] {
        // Must come before cekView, which returns at once while frozen_ is set.
        unfreeze();
        cekView();
    };
    tweezers_ = TweezersTray(tweezers);

    // The layout keeps its defaults. The bud holds a pointer to this scene's own panel, so it must
    // not be used beyond the scene's life.
    CottonBud::Setup bud;
    bud.panel = &toolPanel_;
    bud.tool = kCottonBud;
    cottonBud_ = CottonBud(bud);
}

// ---------------------------------------------------------------- shared members

void SceneIritasi1HalamanUtama::activateOperation() {
    operationActive_ = true;
    toolPanel_.setUsable(kTweezers, true);
    toolPanel_.setUsable(kCottonBud, true);
}

// Clears the closing mark, without which cekView would refuse to close the next view.
void SceneIritasi1HalamanUtama::initLup() {
    toolPanel_.settle(kMagnifier);
    views_.setClosing(false);
}

// finishing_ returns to false only in resetFlags, so a late call from a hook cannot let touches
// back in during the result.
void SceneIritasi1HalamanUtama::unfreeze() {
    if (!finishing_) frozen_ = false;
}

// ---------------------------------------------------------------- the views

void SceneIritasi1HalamanUtama::cekView() {
    const int side = shownSide();
    if (frozen_ || !operationActive_ || side < 0 || views_.isClosing()) return;
    auto present = [](const std::vector<lantern::Sprite*>& items, int tag) {
        return std::any_of(items.begin(), items.end(), [tag](const lantern::Sprite* i) { return i->tag() == tag; });
    };
    if (present(hairs_[size_t(side)], TweezersTray::kLoose) || present(spots_[size_t(side)], CottonBud::kPresent))
        return;
    closeView(EyeSide(side));
}

// Clearing operationActive_ keeps a further cekView from closing the same view twice. A hidden lid
// on the other eye is taken to mean that eye is finished: closing the left view while the right
// lid still shows leaves the game running, and closing it with that lid hidden starts the
// finishing.
void SceneIritasi1HalamanUtama::closeView(EyeSide e) {
    freezing();
    operationActive_ = false;
    views_.close(e);
    toolPanel_.setUsable(kCottonBud, false);
    toolPanel_.setUsable(kTweezers, false);
    const lantern::Sprite* otherLid = eyelids_[size_t(otherEye(e))];
    if (otherLid && !otherLid->isVisible()) startFinishing();
    cottonBud_.resetStrengths();
}

// The three delays all count from this call and do not wait for one another: tools grey at 1.35 s,
// ticks at 1.5 s, cheer at 1.85 s. Setting finishing_ first keeps unfreeze from ending the freeze
// set by closeView.
void SceneIritasi1HalamanUtama::startFinishing() {
    finishing_ = true;
    afterDelay(kGreyToolsDelay, [this] {
        for (int t : {kMagnifier, kTweezers, kCottonBud}) toolPanel_.setUsable(t, false);
    });
    afterDelay(kTicksDelay, [this] {
        // Magnifier, tweezers and cotton bud; the pipette's tick 0 was shown when both eyes had
        // their drops.
        for (int t : {1, 2, 3}) toolPanel_.tick(t)->setVisible(true);
    });
    std::vector<lantern::ActionPtr> cheer{lantern::delay(kCheerDelay)};
    for (auto& step : patientCheer()) cheer.push_back(std::move(step));
    runFinishing(std::move(cheer));
}

// ---------------------------------------------------------------- touches

bool SceneIritasi1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    if (carried_ == Carried::Tweezers || carried_ == Carried::CottonBud) return true;  // a second finger
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    if (pipette_.tap(at)) return true;
    const bool viewShown = shownSide() >= 0;
    lantern::Sprite* magnifier = toolPanel_.icon(kMagnifier);
    if (!toolPanel_.tickShown(0) && !viewShown && pipette_.tryPickUp(at)) {
        carried_ = Carried::Pipette;
    } else if (toolPanel_.tickShown(0) && !toolPanel_.tickShown(1) && !viewShown && magnifier->isVisible() &&
               views_.tryPickUp(at)) {
        carried_ = Carried::Magnifier;
    } else if (operationActive_ && !hairsDone_ && tweezers_.tryPickUp(at)) {
        carried_ = Carried::Tweezers;
    } else if (operationActive_ && cottonBud_.tryPickUp(at)) {
        carried_ = Carried::CottonBud;
    }
    return true;
}

void SceneIritasi1HalamanUtama::onTouchMoved(const lantern::Touch& touch) {
    const lantern::Vec2 at = convertToNodeSpace(touch.location);
    const int side = shownSide();
    // The shared pieces get the move first; the bud follows only if none of them took it. The side
    // check protects the index when no view is open.
    if (!moveSharedPiece(at, hairs_) && carried_ == Carried::CottonBud && side >= 0)
        cottonBud_.follow(at, spots_[size_t(side)]);
}

// carried_ is cleared only after the release calls and the sound test, which depend on it. cekView
// comes last, so a view whose last spot was just rubbed away closes on this lift.
void SceneIritasi1HalamanUtama::onTouchEnded(const lantern::Touch&) {
    if (!releaseSharedPiece(hairs_) && carried_ == Carried::CottonBud) cottonBud_.release();
    if (carried_ != Carried::None) ZuvoAudio::playEffect(kReleaseSound, false);
    carried_ = Carried::None;
    cekView();
}
