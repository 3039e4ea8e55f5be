// The steps both short-sight examinations open (the lens fitting, the frame choice): a mild check
// that, once done, returns at once to the examination that opened it. The route that opens a
// step hands it that examination (sceneFor(Destination, Treatment)); a step made without one
// returns to the examination CustomVar::rabunState names.
#pragma once

#include <optional>

#include "scenes/treatments/shortsight/ExaminationCheck.h"

class ShortSightStep : public ExaminationCheck {
public:
    ShortSightStep(StepMark step, std::optional<Treatment> back) : ExaminationCheck(step), back_(back) {}

    // The examination it returns to.
    Treatment returnTreatment() const { return back_ ? *back_ : flaggedTreatment(); }
    // CustomVar::rabunState's: 1 the mild examination, 2 the severe one; any other value is
    // logged and leads to the mild.
    static Treatment flaggedTreatment();

protected:
    std::vector<Route> routes() const override;

private:
    std::optional<Treatment> back_;
};
