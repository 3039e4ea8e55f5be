// The base of the mild short-sight checks (the Snellen chart, the vision checks): a sub-test with
// the patient drawn as the examinations draw it, the ready flag that lets answers through once
// a question is shown, and the short sounds the checks share.
#pragma once

#include "scenes/clinic/PatientFigure.h"
#include "scenes/treatments/shared/SubTestScene.h"

class ExaminationCheck : public SubTestScene {
public:
    // Every check returns to the examination at once, without a transition.
    explicit ExaminationCheck(StepMark step);

    bool ready() const { return ready_; }
    const PatientFigure& figure() const { return figure_; }

    // Clears the frozen flag and lets answers through.
    void unfreeze();
    // "sfx/pop".
    void Pop();
    // The patient's cheer, "sfx/chara_yeah<p>".
    void kudos();
    // "sfx/done_effect2", and the cheer a second later.
    void sDone();

protected:
    // Done: the cheer plays on into the examination; only the layer's actions stop.
    void afterClosing() override;
    // The figure of the patient under treatment (1 if none), at the body's design place.
    void addFigure();
    // The body where it stands once the opening has moved it.
    void standFigure();

    int p_ = 1;
    bool ready_ = false;
    PatientFigure figure_;
};
