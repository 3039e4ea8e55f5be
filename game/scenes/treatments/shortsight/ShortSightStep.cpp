// The shared short-sight steps' way back.
#include "scenes/treatments/shortsight/ShortSightStep.h"

#include <string>

#include "core/CustomVar.h"
#include "lantern/log.h"
#include "scenes/clinic/SceneDaftarPasien.h"

// Chooses where a finished step leads: to the examination handed over at creation or, without one,
// to the one named by the saved state, with mild as the fallback.
Treatment ShortSightStep::flaggedTreatment() {
    const int state = CustomVar::rabunState;
    if (state != complaintOf(Treatment::Mild) && state != complaintOf(Treatment::Severe)) {
        lantern::logLine("main", "short sight step: rabunState " + std::to_string(state) + ", back to mild");
    }
    return state == complaintOf(Treatment::Severe) ? Treatment::Severe : Treatment::Mild;
}

std::vector<SceneBase::Route> ShortSightStep::routes() const {
    // The saved state is read when the route is taken, not when the list is built.
    return {{kToRoster, &SceneDaftarPasien::scene},
            {kToMainScene, [back = back_] { return sceneForTreatment(back ? *back : flaggedTreatment()); },
             lantern::Transition::none()}};
}
