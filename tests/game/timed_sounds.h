// A recording sound engine that also knows time: each effect's start on the stage clock and its
// length from its file, so a test can tell which sounds a stop cut off and which overlapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lantern/audio.h"
#include "lantern/stage.h"

namespace gametest {

class TimedSounds final : public lantern::RecordingSoundEngine {
public:
    struct Played {
        std::string path;
        double start = 0, length = 0;
        double end() const { return start + length; }
    };
    static constexpr double kSlack = 0.02;  // a frame's rounding

    // Installed as the shared engine in place of the world's; the world's own record stays empty.
    static TimedSounds* install() {
        auto engine = std::make_unique<TimedSounds>();
        TimedSounds* raw = engine.get();
        lantern::SoundEngine::setShared(std::move(engine));
        return raw;
    }

    const std::vector<Played>& timed() const { return timed_; }
    // "path (ends at E, stopped at S)" for every one-shot sound a stop ended early.
    const std::vector<std::string>& cutOff() const { return cutOff_; }
    bool played(const std::string& path) const {
        for (const Played& p : timed_) {
            if (p.path == path) return true;
        }
        return false;
    }

    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        const int id = inner_->playEffect(path, loop, pitch, pan, gain);
        if (id > 0 && !loop) timed_.push_back({path, now(), lantern::soundSeconds(path)});
        return id;
    }
    void stopEffect(int id) override { inner_->stopEffect(id); }
    void stopAllEffects() override {
        for (const Played& p : timed_) {
            if (p.end() > now() + kSlack)
                cutOff_.push_back(p.path + " (ends at " + std::to_string(p.end()) + ", stopped at " +
                                  std::to_string(now()) + ")");
        }
        inner_->stopAllEffects();
    }
    void pauseAllEffects() override { inner_->pauseAllEffects(); }
    void resumeAllEffects() override { inner_->resumeAllEffects(); }
    bool preloadEffect(const std::string& path) override { return inner_->preloadEffect(path); }
    void unloadEffect(const std::string& path) override { inner_->unloadEffect(path); }
    bool playMusic(const std::string& path, bool loop) override { return inner_->playMusic(path, loop); }
    void stopMusic() override { inner_->stopMusic(); }
    void pauseMusic() override { inner_->pauseMusic(); }
    void resumeMusic() override { inner_->resumeMusic(); }
    bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }
    const std::vector<lantern::PlayedEffect>& playedEffects() const override { return inner_->playedEffects(); }
    void clearPlayedEffects() override { inner_->clearPlayedEffects(); }
    std::vector<int> activeLoops() const override { return inner_->activeLoops(); }
    bool effectsPaused() const override { return inner_->effectsPaused(); }
    const std::string& musicPath() const override { return inner_->musicPath(); }
    lantern::MusicState musicState() const override { return inner_->musicState(); }
    bool musicLoops() const override { return inner_->musicLoops(); }

private:
    static double now() {
        const lantern::Stage* s = lantern::Stage::current();
        return s ? s->time() : 0;
    }

    std::unique_ptr<lantern::RecordingSoundEngine> inner_ = lantern::createRecordingSoundEngine();
    std::vector<Played> timed_;
    std::vector<std::string> cutOff_;
};

}  // namespace gametest
