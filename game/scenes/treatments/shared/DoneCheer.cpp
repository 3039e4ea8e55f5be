// A won sub-test's sounds.
#include "scenes/treatments/shared/DoneCheer.h"

#include <string>

#include "audio/ZuvoAudio.h"
#include "lantern/actions.h"
#include "lantern/node.h"

namespace cheer {

void kudos(int patient) { ZuvoAudio::playEffect("sfx/chara_yeah" + std::to_string(patient), false); }

void sDone(lantern::Node& scene, int patient) {
    using namespace lantern;
    ZuvoAudio::playEffect("sfx/done_effect2", false);
    // The patient's number is captured by value, so the delayed cheer belongs to the patient who
    // was passed in, whatever changes during that second.
    scene.runAction(sequence({delay(kKudosDelay), callFunc([patient] { kudos(patient); })}));
}

}  // namespace cheer
