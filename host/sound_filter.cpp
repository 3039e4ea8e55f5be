// A sound engine that drops what the run's flags keep silent and hands the rest on.
#include "sound_filter.h"

namespace host {
namespace {

// Stands in front of another engine, which it owns, and blocks sounds only where they start.
// Stopping, pausing, resuming, preloading and updating always reach the inner engine, so its state
// stays right whatever the flags are.
class SoundFilter : public lantern::SoundEngine {
public:
    SoundFilter(std::unique_ptr<lantern::SoundEngine> inner, SoundFlags flags)
        : inner_(std::move(inner)), effects_(!flags.mute), music_(!flags.mute && !flags.noMusic) {}

    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        // A muted effect returns -1 without asking the inner engine, so nothing is started that
        // would need stopping.
        return effects_ ? inner_->playEffect(path, loop, pitch, pan, gain) : -1;
    }
    void stopEffect(int id) override { inner_->stopEffect(id); }
    void stopAllEffects() override { inner_->stopAllEffects(); }
    void pauseAllEffects() override { inner_->pauseAllEffects(); }
    void resumeAllEffects() override { inner_->resumeAllEffects(); }
    bool preloadEffect(const std::string& path) override { return inner_->preloadEffect(path); }
    void unloadEffect(const std::string& path) override { inner_->unloadEffect(path); }

    // With music off this returns false and the inner engine is never called.
    bool playMusic(const std::string& path, bool loop) override { return music_ && inner_->playMusic(path, loop); }
    void stopMusic() override { inner_->stopMusic(); }
    void pauseMusic() override { inner_->pauseMusic(); }
    void resumeMusic() override { inner_->resumeMusic(); }
    bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }
    void update() override { inner_->update(); }

private:
    std::unique_ptr<lantern::SoundEngine> inner_;
    // Both switches are set once, in the constructor; mute turns off both, noMusic only music_.
    bool effects_;
    bool music_;
};

}  // namespace

std::unique_ptr<lantern::SoundEngine> filterSound(std::unique_ptr<lantern::SoundEngine> engine, SoundFlags flags) {
    // Without flags the engine goes back unwrapped, so calls take no detour.
    if (!flags.mute && !flags.noMusic) return engine;
    return std::make_unique<SoundFilter>(std::move(engine), flags);
}

}  // namespace host
