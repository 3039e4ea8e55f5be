// The silent sound engine: keeps a record of effects and of the music channel instead of playing.
#include <algorithm>

#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"

namespace lantern {
namespace {

bool soundExists(const std::string& path) {
    if (!files::fullPath(path).empty()) return true;
    logLine("audio", "sound file not found: " + path);
    reportMissingAsset("sound", path);
    return false;
}

class RecordingEngine final : public RecordingSoundEngine {
public:
    // A missing file returns -1 without using up an id or adding a record, so ids run 1, 2, 3 over
    // the successful plays alone.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        if (!soundExists(path)) return -1;
        int id = nextId_++;
        played_.push_back({id, path, loop, pitch, pan, gain});
        // Nothing here ever plays to its end, so only loops count as active; a one-shot leaves
        // just its entry in played_.
        if (loop) loops_.push_back(id);
        return id;
    }
    // Erases by value, so an id that is unknown, already stopped or a one-shot changes nothing.
    // The entry in played_ stays.
    void stopEffect(int id) override { std::erase(loops_, id); }
    void stopAllEffects() override { loops_.clear(); }
    // Pausing sets a flag and no more: loops_ keeps its ids, and effects requested meanwhile are
    // still recorded.
    void pauseAllEffects() override { paused_ = true; }
    void resumeAllEffects() override { paused_ = false; }
    bool preloadEffect(const std::string& path) override { return soundExists(path); }
    void unloadEffect(const std::string&) override {}

    bool playMusic(const std::string& path, bool loop) override {
        if (!soundExists(path)) {
            // A failed start also ends the track that was playing, while musicPath_ and
            // musicLoops_ keep the values of the last successful start.
            state_ = MusicState::Stopped;
            return false;
        }
        musicPath_ = path;
        musicLoops_ = loop;
        state_ = MusicState::Playing;
        return true;
    }
    void stopMusic() override { state_ = MusicState::Stopped; }
    void pauseMusic() override {
        // Only playing music can become paused, so a pause and resume after stopMusic() does not
        // bring the track back.
        if (state_ == MusicState::Playing) state_ = MusicState::Paused;
    }
    void resumeMusic() override {
        if (state_ == MusicState::Paused) state_ = MusicState::Playing;
    }
    bool isMusicPlaying() const override { return state_ == MusicState::Playing; }

    const std::vector<PlayedEffect>& playedEffects() const override { return played_; }
    // Leaves loops_ and nextId_ alone, so ids stay unique across a clear.
    void clearPlayedEffects() override { played_.clear(); }
    std::vector<int> activeLoops() const override { return loops_; }
    bool effectsPaused() const override { return paused_; }
    const std::string& musicPath() const override { return musicPath_; }
    MusicState musicState() const override { return state_; }
    bool musicLoops() const override { return musicLoops_; }

private:
    int nextId_ = 1;
    std::vector<PlayedEffect> played_;
    std::vector<int> loops_;
    bool paused_ = false;
    std::string musicPath_;
    bool musicLoops_ = false;
    MusicState state_ = MusicState::Stopped;
};

}  // namespace

std::unique_ptr<RecordingSoundEngine> createRecordingSoundEngine() { return std::make_unique<RecordingEngine>(); }

}  // namespace lantern
