// The sound engine: short effects with ids, and one music channel. Two implementations: the
// SDL2_mixer one that plays through the audio device, and a silent one that records what was
// played (headless runs and the script driver).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

enum class MusicState { Stopped, Playing, Paused };

class SoundEngine {
public:
    virtual ~SoundEngine() = default;

    // Paths are resolved through files::fullPath (OGG Vorbis files). A missing or broken file
    // gives -1, one log line and reportMissingAsset("sound", path). Ids start at 1 and are
    // never reused, so stopping an id that already ended does nothing.
    // pitch 1 = as recorded (playback speed factor), pan -1 left .. 0 centre .. 1 right,
    // gain 0..1.
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Decodes the file ahead of its first play; false when it is missing or broken.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // Starts path on the music channel, replacing what plays there. false when it is missing
    // or broken (the channel is then stopped).
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // The music stays loaded after stop, so playing it again is quick.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music plays; false while paused or stopped.
    virtual bool isMusicPlaying() const = 0;
    // Called once a frame: lets an engine finish what it began in the background.
    virtual void update() {}

    // The engine the game uses. Until one is set it is a silent recording engine.
    static SoundEngine& shared();
    static void setShared(std::unique_ptr<SoundEngine> engine);
};

// How long an OGG Vorbis file plays, in seconds, read from its headers (path resolved through
// files::fullPath); 0 when it is missing or not Vorbis. Lets a scene wait for a spoken line.
double soundSeconds(const std::string& path);

// One effect as asked of the recording engine.
struct PlayedEffect {
    int id = -1;
    std::string path;  // as given
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};

class RecordingSoundEngine : public SoundEngine {
public:
    // Every effect that was played (missing files excluded), in time order.
    virtual const std::vector<PlayedEffect>& playedEffects() const = 0;
    virtual void clearPlayedEffects() = 0;
    // Ids of looping effects not yet stopped (one-shot effects end at once: no time passes here).
    virtual std::vector<int> activeLoops() const = 0;
    virtual bool effectsPaused() const = 0;
    // The music last started (as given; kept after stop) and the channel's state. With no
    // clock here, music that does not loop also plays until it is stopped or replaced.
    virtual const std::string& musicPath() const = 0;
    virtual MusicState musicState() const = 0;
    virtual bool musicLoops() const = 0;
};

// Opens the default audio device (44100 Hz stereo) through SDL2_mixer. Null, with a log line,
// when there is no usable audio device; callers then fall back to the recording engine.
std::unique_ptr<SoundEngine> createMixerSoundEngine();
// An engine at once, whose real one is made by open on a thread of its own (opening a device can
// take a tenth of a second). Until open returns, effects are kept in order and played as it opens
// (their ids stay valid; past 64 waiting effects more are dropped with a log line), and the music
// channel's last request and pause are applied then; a missing file is reported at once. A null
// from open leaves a silent recording engine (and a log line).
std::unique_ptr<SoundEngine> openSoundEngineInBackground(std::function<std::unique_ptr<SoundEngine>()> open);
// A silent engine that needs no audio device; only checks that files exist.
std::unique_ptr<RecordingSoundEngine> createRecordingSoundEngine();

}  // namespace lantern
