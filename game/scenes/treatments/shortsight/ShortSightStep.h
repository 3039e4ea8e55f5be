// The steps both short-sight examinations open (the lens fitting, the frame choice): a mild check
// that, once done, returns to the examination CustomVar::rabunState names, at once.
#pragma once

#include "scenes/treatments/shortsight/ExaminationCheck.h"

class ShortSightStep : public ExaminationCheck {
public:
    explicit ShortSightStep(StepMark step) : ExaminationCheck(step) {}

    // 1: the mild examination, 2: the severe one; any other value is logged and leads to the mild.
    static Treatment returnTreatment();

protected:
    std::vector<Route> routes() const override;
};
