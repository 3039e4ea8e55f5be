// The squint examination on the treatment frame: tools and ticks, the squinting or straightened
// pupils, the torch's drag and release, the glasses' press, and the finishing check.
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/StepMarks.h"
#include "lantern/actions.h"
#include "lantern/events.h"
#include "lantern/sprite.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/treatments/shared/DoneCheer.h"

namespace {

// Tools rise with back-in easing and leave 200 down, with the glow: the frame's usual look.
constexpr FrameStyle kSquintStyle{.treatment = Treatment::Squint, .bodyHeights = &kBodyHeightsExamination};
using steps::squint::kFocusTest;
using steps::squint::kPupilCheck;
// Runs the squint examination, where the torch and the glasses each earn a tick. Touches go in
// layer coordinates to the shared torch-and-glasses helper, whose release result tells the scene
// either to record the pupil check or to open the focus test. Step marks outlive the scene, so
// building it again restores the ticks and, after the focus test, the straightened pupils. The
// finishing check runs both after building and after the torch's success.
constexpr const char* kGlassesSound = "sfx/button";
constexpr const char* kPupilTickKey = "cekPupil";

}  // namespace

SceneJuling1HalamanUtama::SceneJuling1HalamanUtama() : TreatmentFrame(kSquintStyle) {}

lantern::ScenePtr SceneJuling1HalamanUtama::scene() { return makeScene<SceneJuling1HalamanUtama>(); }

lantern::Sprite* SceneJuling1HalamanUtama::torchIcon() const { return toolPanel_.icon(torchTool_); }
lantern::Sprite* SceneJuling1HalamanUtama::glasses() const { return toolPanel_.icon(glassesTool_); }
lantern::Sprite* SceneJuling1HalamanUtama::torchTick() const { return toolPanel_.tick(torchTick_); }
lantern::Sprite* SceneJuling1HalamanUtama::glassesTick() const { return toolPanel_.tick(glassesTick_); }

void SceneJuling1HalamanUtama::resetFlags() {
    torch_ = Torch();
    tools_ = TorchAndGlasses();
    // -1 stands for no tool or tick until build() stores the real indices.
    glassesTool_ = torchTool_ = torchTick_ = glassesTick_ = -1;
}

void SceneJuling1HalamanUtama::build() {
    addBackground();
    addFigure(Mouth::Smiling);
    addToolPanel();
    glassesTool_ = addTool(kGlassesImage, "", kGlassesHome.x, kGlassesHome.y);
    torchTool_ = addTool(Torch::kIconImage, Torch::kToolImage, kTorchHome.x, kTorchHome.y);
    torchTick_ = addTick(kTorchTick.x, kTorchTick.y);
    glassesTick_ = addTick(kGlassesTick.x, kGlassesTick.y);

    figure_.placePupils(kSquintA, kSquintB);
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    // The torch needs the tool's index and the placed pupils, so it is set up after both. tools_
    // then keeps a pointer to torch_, which therefore has to stay a member at a fixed address.
    torch_ = Torch({&toolPanel_, torchTool_, pupilA(), pupilB(), eyeA(), eyeB()});
    tools_ = TorchAndGlasses({&toolPanel_, &torch_, torchTick_, glassesTool_, glassesTick_});

    if (steps::isDone(kPupilCheck)) toolPanel_.markDone(torchTick_, torchTool_);
    if (steps::isDone(kFocusTest)) {
        toolPanel_.markDone(glassesTick_, glassesTool_);
        // p_ counts patients from 1, the table from 0. The offsets mirror each other: d = 4 puts
        // the pupils at (4, -10) and (-4, -10), replacing the squint set above.
        const float d = kPatientPlacements[p_ - 1].pupilOffset;
        figure_.placePupils({d, kStraightDrop}, {-d, kStraightDrop});
    }
    addHomeButton();
    // Needed here for the return from the focus test: if that was the last open step, no further
    // touch in this scene would trigger the finish.
    cekEnd();
}

void SceneJuling1HalamanUtama::openingExtras() {
    growIn(home_);
    schedule([this](float dt) { cekPupil(dt); }, kPupilTickKey, Torch::kTickSeconds);
}

void SceneJuling1HalamanUtama::cekPupil(float) { torch_.cekPupil(); }

void SceneJuling1HalamanUtama::cekEnd() {
    // Both ticks are required, so the steps can be done in either order.
    if (!toolPanel_.tickShown(torchTick_) || !toolPanel_.tickShown(glassesTick_)) return;
    runFinishing({lantern::callFunc([this] { sDone(); })});
}

void SceneJuling1HalamanUtama::sDone() { playHeard(cheer::kDoneSound); }

lantern::Vec2 SceneJuling1HalamanUtama::local(const lantern::Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

bool SceneJuling1HalamanUtama::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    tools_.began(local(touch));
    return true;
}

void SceneJuling1HalamanUtama::onTouchMoved(const lantern::Touch& touch) { tools_.moved(local(touch)); }

void SceneJuling1HalamanUtama::onTouchEnded(const lantern::Touch& touch) {
    const TorchAndGlasses::Release release = tools_.ended(local(touch));
    if (release.pupilsNormal) {
        // The tick has to be shown before cekEnd(), which judges by the ticks and not by the
        // stored marks.
        toolPanel_.markDone(torchTick_, torchTool_);
        steps::markDone(kPupilCheck);
        cekEnd();
    }
    if (release.glassesPressed) openFocusTest();
}

void SceneJuling1HalamanUtama::openFocusTest() {
    // Straight to the test: no closing animation and no destination code.
    replaceWith(sceneFor(Destination::FocusTest), lantern::Transition::fade(kFadeSeconds));
    ZuvoAudio::playEffect(kGlassesSound, false);
}
