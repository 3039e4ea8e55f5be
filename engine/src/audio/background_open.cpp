// A sound engine whose device opens on a thread of its own, so the first frame does not wait for
// it. Until it is open, effects are queued and played when it opens (with the ids handed out
// meanwhile still valid), the music channel's last request is kept and applied then.
#include <future>
#include <map>
#include <thread>

#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"

namespace lantern {
namespace {

// More effects than this asked for before the device opens are dropped (with a log line).
constexpr size_t kMaxQueuedEffects = 64;

class OpeningEngine final : public SoundEngine {
public:
    explicit OpeningEngine(std::function<std::unique_ptr<SoundEngine>()> open)
        : opening_(std::async(std::launch::async, std::move(open))) {}

    ~OpeningEngine() override {
        if (opening_.valid()) opening_.wait();
    }

    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        if (SoundEngine* e = engine()) return outerId(e->playEffect(path, loop, pitch, pan, gain));
        if (files::fullPath(path).empty()) return device().playEffect(path, loop, pitch, pan, gain);  // logs
        if (queued_.size() >= kMaxQueuedEffects) {
            logLine("audio", "the audio device is not open yet; dropped " + path);
            return -1;
        }
        queued_.push_back({++issuedEarly_, path, loop, pitch, pan, gain});
        return issuedEarly_;
    }
    void stopEffect(int id) override {
        if (SoundEngine* e = engine()) return e->stopEffect(innerId(id));
        std::erase_if(queued_, [id](const PlayedEffect& q) { return q.id == id; });
    }
    void stopAllEffects() override {
        if (SoundEngine* e = engine()) return e->stopAllEffects();
        queued_.clear();
    }
    void pauseAllEffects() override {
        if (SoundEngine* e = engine()) return e->pauseAllEffects();
        effectsPaused_ = true;
    }
    void resumeAllEffects() override {
        if (SoundEngine* e = engine()) return e->resumeAllEffects();
        effectsPaused_ = false;
    }
    bool preloadEffect(const std::string& path) override {
        if (SoundEngine* e = engine()) return e->preloadEffect(path);
        return !files::fullPath(path).empty();
    }
    void unloadEffect(const std::string& path) override {
        if (SoundEngine* e = engine()) e->unloadEffect(path);
    }

    bool playMusic(const std::string& path, bool loop) override {
        if (SoundEngine* e = engine()) return e->playMusic(path, loop);
        if (files::fullPath(path).empty()) {
            music_ = MusicState::Stopped;
            return device().playMusic(path, loop);  // logs the missing file
        }
        musicPath_ = path;
        musicLoops_ = loop;
        music_ = MusicState::Playing;
        return true;
    }
    void stopMusic() override {
        if (SoundEngine* e = engine()) return e->stopMusic();
        music_ = MusicState::Stopped;
    }
    void pauseMusic() override {
        if (SoundEngine* e = engine()) return e->pauseMusic();
        if (music_ == MusicState::Playing) music_ = MusicState::Paused;
    }
    void resumeMusic() override {
        if (SoundEngine* e = engine()) return e->resumeMusic();
        if (music_ == MusicState::Paused) music_ = MusicState::Playing;
    }
    bool isMusicPlaying() const override {
        if (const SoundEngine* e = open_.get()) return e->isMusicPlaying();
        return music_ == MusicState::Playing;
    }

    void update() override {
        if (SoundEngine* e = engine()) e->update();
    }

private:
    // The opened engine once the device is open (the queued requests then played), else null.
    SoundEngine* engine() {
        if (!open_ && opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            open_ = opening_.get();
            if (!open_) {
                logLine("audio", "no sound engine was opened; the game runs silent");
                open_ = createRecordingSoundEngine();
            }
            replay();
        }
        return open_.get();
    }
    // Only for the log line and missing-asset report of a file that is not there.
    SoundEngine& device() {
        if (!silent_) silent_ = createRecordingSoundEngine();
        return *silent_;
    }

    void replay() {
        for (const PlayedEffect& q : queued_) early_[q.id] = open_->playEffect(q.path, q.loop, q.pitch, q.pan, q.gain);
        queued_.clear();
        if (effectsPaused_) open_->pauseAllEffects();
        if (music_ != MusicState::Stopped) {
            open_->playMusic(musicPath_, musicLoops_);
            if (music_ == MusicState::Paused) open_->pauseMusic();
        }
    }

    // Ids handed out before the device opened are 1..issuedEarly_; later ones follow them.
    int outerId(int inner) const { return inner > 0 ? inner + issuedEarly_ : inner; }
    int innerId(int outer) const {
        if (outer > issuedEarly_) return outer - issuedEarly_;
        auto it = early_.find(outer);
        return it == early_.end() ? -1 : it->second;
    }

    std::future<std::unique_ptr<SoundEngine>> opening_;
    std::unique_ptr<SoundEngine> open_;
    std::unique_ptr<SoundEngine> silent_;
    std::vector<PlayedEffect> queued_;
    std::map<int, int> early_;  // id handed out early -> the opened engine's id
    int issuedEarly_ = 0;
    bool effectsPaused_ = false;
    std::string musicPath_;
    bool musicLoops_ = false;
    MusicState music_ = MusicState::Stopped;
};

}  // namespace

std::unique_ptr<SoundEngine> openSoundEngineInBackground(std::function<std::unique_ptr<SoundEngine>()> open) {
    return std::make_unique<OpeningEngine>(std::move(open));
}

}  // namespace lantern
