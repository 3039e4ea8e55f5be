// The process-wide sound engine.
#include "lantern/audio.h"

namespace lantern {
namespace {

std::unique_ptr<SoundEngine>& current() {
    static std::unique_ptr<SoundEngine> engine;
    return engine;
}

}  // namespace

// Creates the recording engine on first use, or again after setShared(nullptr). setShared()
// destroys the engine it replaces, so don't keep this reference across it.
SoundEngine& SoundEngine::shared() {
    auto& engine = current();
    if (!engine) engine = createRecordingSoundEngine();
    return *engine;
}

void SoundEngine::setShared(std::unique_ptr<SoundEngine> engine) { current() = std::move(engine); }

}  // namespace lantern
