// A won sub-test's sounds and the wait for them.
#include "scenes/treatments/shared/DoneCheer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/ZuvoAudio.h"
#include "lantern/actions.h"
#include "lantern/node.h"

namespace cheer {
namespace {

// Starts a win's sounds and derives the wait before closing from their lengths; the cheer and the
// close are separate scene actions, timed from the same call.
std::string cheerOf(int patient) { return "sfx/chara_yeah" + std::to_string(patient); }

}  // namespace

void kudos(int patient) { ZuvoAudio::playEffect(cheerOf(patient), false); }

void sDone(lantern::Node& scene, int patient) {
    using namespace lantern;
    ZuvoAudio::playEffect(kDoneSound, false);
    scene.runAction(sequence({delay(kKudosDelay), callFunc([patient] { kudos(patient); })}));
}

float sDoneSeconds(int patient) {
    // The sounds may overlap, so the later end counts, not the sum: lengths of 2.5 and 1.2 give
    // max(2.5, 1 + 1.2) = 2.5.
    return std::max(ZuvoAudio::effectSeconds(kDoneSound), kKudosDelay + ZuvoAudio::effectSeconds(cheerOf(patient)));
}

float closingDelay(float atLeast, float soundsEnd) {
    // The cap is applied last and beats atLeast too: with atLeast 2, sounds ending at 3 give 3.15,
    // and at 6 give 5.
    return std::min(kCloseCap, std::max(atLeast, soundsEnd + kAfterSounds));
}

float winThenClose(lantern::Node& scene, int patient, float atLeast, std::function<void()> close,
                   float otherSoundsEnd) {
    using namespace lantern;
    sDone(scene, patient);
    const float wait = closingDelay(atLeast, std::max(sDoneSeconds(patient), otherSoundsEnd));
    scene.runAction(sequence({delay(wait), callFunc(std::move(close))}));
    return wait;
}

}  // namespace cheer
