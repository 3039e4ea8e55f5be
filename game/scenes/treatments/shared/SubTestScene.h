// The base of the sub-test screens a treatment opens (focus test, accuracy game, Snellen chart,
// vision checks, colour tests, lens, frame choice, eye-muscle and acuity tests): the backdrop by
// the patient's parity, the corner Home with its grow-in, Home and the back key to the roster,
// and "done": mark the step and return to the treatment's main scene. The screen adds its game.
#pragma once

#include <string>

#include "core/SceneBase.h"
#include "core/StepMarks.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/clinic/IdleHint.h"

namespace lantern {
class Sprite;
}

// The destination codes of the two ways out; a screen may number them the other way round.
struct SubTestCodes {
    int roster = 0;
    int mainScene = 1;
};

class SubTestScene : public SceneBase {
public:
    static constexpr int kToRoster = SubTestCodes{}.roster;
    static constexpr int kToMainScene = SubTestCodes{}.mainScene;

    // returnFade: the fade back to the main scene once done (0: at once).
    SubTestScene(Treatment treatment, StepMark step, float returnFade = kFadeSeconds, SubTestCodes codes = {});

    Treatment treatment() const { return treatment_; }
    StepMark step() const { return step_; }
    SubTestCodes codes() const { return codes_; }
    lantern::MenuItemImage* homeButton() const { return home_; }

    // The corner Home button and the back key: to the roster, the step left undone.
    void ButtonHomeCallback(lantern::MenuItem* sender);

    // The idle hint (its row of the hint table), added as the screen enters.
    void onEnter() override;
    IdleHint* idleHint() const { return hint_; }
    // What the hint points at: by default the first shown node with the row's image.
    virtual lantern::Node* hintTarget();

protected:
    // "BG1.png" for an odd patient, "BG2.png" for an even one, at design (512, 384).
    lantern::Sprite* addBackdrop(int z = 0);
    // "Transparan.png" at design (512, 384), stretched to the screen's width.
    lantern::Sprite* addOverlay(int z = 0);
    // The corner Home at raw (61, 710) in the screen's button menu, z-order 1.
    void addHomeButton();
    // The step's mark is set and the destination becomes the main scene; the caller closes
    // (at once, or after its own celebration).
    void markStepDone();

    // Frozen; the corner Home grows in; afterOpening at once. Screens with a longer entrance
    // override it.
    void playOpening() override;
    void onBack() override { ButtonHomeCallback(nullptr); }
    // The roster code: the patient roster through a 0.25 s fade; the main-scene code: the
    // treatment's main scene (returnFade).
    std::vector<Route> routes() const override;

    lantern::MenuItemImage* home_ = nullptr;

private:
    IdleHint* hint_ = nullptr;
    Treatment treatment_;
    StepMark step_;
    float returnFade_;
    SubTestCodes codes_;
};
