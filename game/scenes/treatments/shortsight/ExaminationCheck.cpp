// The mild short-sight checks' shared parts.
#include "scenes/treatments/shortsight/ExaminationCheck.h"

#include "audio/ZuvoAudio.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/shortsight/ExaminationFigure.h"

ExaminationCheck::ExaminationCheck(StepMark step) : SubTestScene(Treatment::Mild, step, 0) {}

// Only the route to the main scene is handled here; other destinations go through the base class.
void ExaminationCheck::afterClosing() {
    if (destination_ != kToMainScene) {
        SubTestScene::afterClosing();
        return;
    }
    stopAllActions();
    followRoute();
}

// Run this before standFigure, kudos or sDone: it settles p_, and they all use it to choose the
// patient.
void ExaminationCheck::addFigure() {
    p_ = examination::patientOrFirst();
    examination::addFigure(figure_, *this, p_);
}

void ExaminationCheck::standFigure() { examination::stand(figure_, p_); }

// Both flags change together: frozen_ goes down and ready_ goes up, so ready() turns true in the
// same call.
void ExaminationCheck::unfreeze() {
    frozen_ = false;
    ready_ = true;
}

void ExaminationCheck::Pop() { ZuvoAudio::playEffect("sfx/pop", false); }

void ExaminationCheck::kudos() { cheer::kudos(p_); }

void ExaminationCheck::sDone() { cheer::sDone(*this, p_); }
