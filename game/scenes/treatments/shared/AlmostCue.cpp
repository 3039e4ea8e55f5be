// The "almost" cue.
#include "scenes/treatments/shared/AlmostCue.h"

#include "audio/ZuvoAudio.h"
#include "lantern/actions.h"
#include "lantern/node.h"

namespace almost {

// Plays the sound even when node is null, then swings the node 8 degrees one way, 16 back and 8
// home, taking 0.08 + 0.16 + 0.08 = 0.32 s.
void cue(lantern::Node* node) {
    using namespace lantern;
    ZuvoAudio::playEffect(kSound, false);
    if (!node) return;
    node->stopActionByTag(kWobbleTag);
    const float rest = node->rotation();
    const float d = kWobbleDegrees, s = kWobbleStepSeconds;
    ActionPtr wobble = sequence({rotateTo(s, rest + d), rotateTo(2 * s, rest - d), rotateTo(s, rest)});
    wobble->setTag(kWobbleTag);
    node->runAction(wobble);
}

}  // namespace almost
