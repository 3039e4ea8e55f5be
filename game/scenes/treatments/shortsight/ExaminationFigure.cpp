// The short-sight examinations' patient figure.
#include "scenes/treatments/shortsight/ExaminationFigure.h"

#include <string>

#include "core/CustomVar.h"
#include "lantern/log.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace examination {

// The placement and height tables are read at patient - 1, so an id outside 1 to kPatients has to
// be replaced before it reaches them.
int patientOrFirst() {
    const int p = CustomVar::IdPelanggan;
    if (p >= 1 && p <= CustomVar::kPatients) return p;
    lantern::logLine("main", "examination: patient " + std::to_string(p) + " out of range, showing patient 1");
    return 1;
}

lantern::Sprite* addFigure(PatientFigure& figure, lantern::Node& layer, int patient, int z) {
    // Expects a patient already in range: 0 would wrap to a huge index in size_t.
    lantern::Sprite* body =
        figure.build(layer, patient, kPatientPlacements[size_t(patient - 1)], Mouth::Smiling, z, -1);
    placePupils(figure, patient);
    return body;
}

// One offset serves both eyes, mirrored: a d of 6 moves pupil A by +6 and pupil B by -6.
void placePupils(PatientFigure& figure, int patient) {
    const float d = kPatientPlacements[size_t(patient - 1)].pupilOffset;
    figure.placePupils({d, kPupilRise}, {-d, kPupilRise});
    figure.scalePupils(1, 1);
}

void stand(PatientFigure& figure, int patient) { figure.stand(kBodyHeightsExamination[size_t(patient - 1)]); }

}  // namespace examination
