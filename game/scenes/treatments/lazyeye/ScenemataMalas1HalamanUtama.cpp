// The lazy-eye examination on the treatment frame: tools and ticks, the lazy lids over straight
// pupils, the torch's drag and release, the training glasses' press, and both ways to the result.
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

// Tools rise with back-in easing and leave 250 down.
constexpr FrameStyle kLazyEyeStyle{
    .treatment = Treatment::LazyEye, .bodyHeights = &kBodyHeightsExamination, .cleanDrop = 250};
using steps::lazyeye::kAccuracyGame;
using steps::lazyeye::kPupilCheck;
constexpr const char* kGlassesSound = "sfx/button";
constexpr const char* kPupilTickKey = "cekPupil";
constexpr int kLidsLowerUpTo = 3;  // patients 1 to 3 wear their lids a little lower

}  // namespace

ScenemataMalas1HalamanUtama::ScenemataMalas1HalamanUtama() : TreatmentFrame(kLazyEyeStyle) {}

lantern::ScenePtr ScenemataMalas1HalamanUtama::scene() { return makeScene<ScenemataMalas1HalamanUtama>(); }

lantern::Sprite* ScenemataMalas1HalamanUtama::torchIcon() const { return toolPanel_.icon(torchTool_); }
lantern::Sprite* ScenemataMalas1HalamanUtama::glasses() const { return toolPanel_.icon(glassesTool_); }
lantern::Sprite* ScenemataMalas1HalamanUtama::torchTick() const { return toolPanel_.tick(torchTick_); }
lantern::Sprite* ScenemataMalas1HalamanUtama::glassesTick() const { return toolPanel_.tick(glassesTick_); }

// Returns every handle to its empty state: -1 for an index the panel has not given out yet, null
// for the lids. build() then fills them again.
void ScenemataMalas1HalamanUtama::resetFlags() {
    torch_ = Torch();
    tools_ = TorchAndGlasses();
    torchTool_ = glassesTool_ = torchTick_ = glassesTick_ = -1;
    lids_ = {};
}

void ScenemataMalas1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    addToolPanel();
    torchTool_ = addTool(Torch::kIconImage, Torch::kToolImage, kTorchHome.x, kTorchHome.y);
    glassesTool_ = addTool(kGlassesImage, "", kGlassesHome.x, kGlassesHome.y);
    torchTick_ = addTick(kTorchTick.x, kTorchTick.y);
    glassesTick_ = addTick(kGlassesTick.x, kGlassesTick.y);

    // Patients count from 1 and the table from 0, so patient 1 reads entry 0. The offset is
    // mirrored, +d for one pupil and -d for the other.
    const float d = kPatientPlacements[size_t(p_ - 1)].pupilOffset;
    figure_.placePupils({d, kPupilDrop}, {-d, kPupilDrop});
    // The sizes come from the CustomVar globals, so the pupils start at whatever scale was last
    // stored there.
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    addLids();
    // Wired only now, because it takes the torch's tool index and the pupil and eye sprites, which
    // the calls above create.
    torch_ = Torch({&toolPanel_, torchTool_, pupilA(), pupilB(), eyeA(), eyeB()});
    // Keeps the address of torch_, so torch_ may be assigned anew but must stay this same member.
    tools_ = TorchAndGlasses({&toolPanel_, &torch_, torchTick_, glassesTool_, glassesTick_});

    if (steps::isDone(kPupilCheck)) toolPanel_.markDone(torchTick_, torchTool_);
    // Has to follow addLids(): with the game done the eyes are shown open, and before that call
    // there are no lids to hide.
    if (steps::isDone(kAccuracyGame)) {
        toolPanel_.markDone(glassesTick_, glassesTool_);
        for (lantern::Sprite* lid : lids_) {
            if (lid) lid->setVisible(false);
        }
    }
    addHomeButton();
    // Back from the game with the pupil check done: the result, without the cheer.
    if (steps::isDone(kPupilCheck) && steps::isDone(kAccuracyGame)) runFinishing({lantern::delay(kFinishWait)});
}

// Without a body both entries stay null, which is why build() tests each lid before hiding it.
void ScenemataMalas1HalamanUtama::addLids() {
    lantern::Sprite* body = figure_.body();
    if (!body) return;
    // The limit is inclusive: patient 3 gets a drop of 5, patient 4 gets 0.
    const float drop = p_ <= kLidsLowerUpTo ? kLidDrop : 0;
    lantern::Sprite* eyes[] = {eyeA(), eyeB()};
    for (size_t i = 0; i < lids_.size(); ++i) {
        // The image list holds two lids per patient in a row: patient 1 takes entries 0 and 1,
        // patient 3 takes 4 and 5.
        auto lid = spriteOrEmpty(CustomVar::MataMalas[size_t(2 * p_ - 2) + i]);
        lid->setScale(kLidScale);
        if (eyes[i]) lid->setPosition(eyes[i]->position() - lantern::Vec2(0, drop));
        lids_[i] = body->add(lid, 0);
    }
}

void ScenemataMalas1HalamanUtama::openingExtras() {
    schedule([this](float dt) { cekPupil(dt); }, kPupilTickKey, Torch::kTickSeconds);
}

// The elapsed time is ignored, so the torch advances once per tick, however long the tick took.
void ScenemataMalas1HalamanUtama::cekPupil(float) { torch_.cekPupil(); }

void ScenemataMalas1HalamanUtama::sDone() { playHeard(cheer::kDoneSound); }

lantern::Vec2 ScenemataMalas1HalamanUtama::local(const lantern::Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

bool ScenemataMalas1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    tools_.began(local(touch));
    return true;
}

void ScenemataMalas1HalamanUtama::onTouchMoved(const lantern::Touch& touch) { tools_.moved(local(touch)); }

void ScenemataMalas1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    const TorchAndGlasses::Release release = tools_.ended(local(touch));
    if (release.pupilsNormal) pupilCheckDone();
    // Tested again here because the frame may have frozen since the touch began.
    if (release.glassesPressed && !frozen_) openGame();
}

// Covers the order in which the game was played first; when the pupil check comes first, build()
// starts the finish on return from the game.
void ScenemataMalas1HalamanUtama::pupilCheckDone() {
    toolPanel_.markDone(torchTick_, torchTool_);
    // Stored outside the scene, so a rebuilt scene can restore the tick.
    steps::markDone(kPupilCheck);
    if (!steps::isDone(kAccuracyGame)) return;
    sDone();
    runFinishing({lantern::delay(kFinishWait)});
}

// Leaves kAccuracyGame unmarked, since this scene only reads that step. The destination is set
// before the closing starts.
void ScenemataMalas1HalamanUtama::openGame() {
    destination_ = kGameCode;
    ZuvoAudio::playEffect(kGlassesSound, false);
    playClosing();
}
