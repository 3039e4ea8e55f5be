// The patient as the short-sight examination screens draw it (the main scene, the Snellen chart,
// the vision checks, the lens fitting): smiling throughout, the eyes behind the body image, both
// pupils d inwards and 10 up from the eye centres, unscaled, and the stand by patient.
#pragma once

#include "scenes/clinic/PatientFigure.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

namespace examination {

inline constexpr float kPupilRise = -10;

// CustomVar::IdPelanggan, or 1 (logged) when it is not a patient.
int patientOrFirst();

// The figure for patient p (1 to 6) added to the layer at z, the pupils placed.
lantern::Sprite* addFigure(PatientFigure& figure, lantern::Node& layer, int patient, int z = 0);
// Pupil A at (eye A x + d, eye A y - 10), pupil B at (eye B x - d, eye B y - 10).
void placePupils(PatientFigure& figure, int patient);
// The body where it stands for the examination: y 420, 320, 385, 320, 420, 320 for p = 1 to 6,
// 25 right for all but Ali.
void stand(PatientFigure& figure, int patient);

}  // namespace examination
