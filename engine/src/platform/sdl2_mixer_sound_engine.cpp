// The SDL2_mixer sound engine: effects on a pool of mixer channels, music on the mixer's music
// stream, decoded effects cached by file and pitch. The mixer is opened with the engine
// (platform/mixer_library.h).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "audio/sound_length.h"
#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "platform/mixer_library.h"

namespace lantern {
namespace {

// Plays sound effects and music through SDL2_mixer behind the SoundEngine interface. The factory
// claims a process-wide flag, opens the audio device and passes the format it really got to the
// engine, which needs it to resample effects for other pitches. Playing an effect fetches or
// builds its chunk, reserves a free channel by storing an id in a shared table, and starts it; the
// mixer's finished callback sets that slot back to 0. Chunks and music stay cached until they are
// unloaded or the engine is destroyed.
constexpr int kChannels = 32;
constexpr int kRate = 44100;

// Which effect id each channel plays (0 = free). The mixer reports finished channels from its
// audio thread through a plain function, hence process-wide atomics; one engine at a time.
std::array<std::atomic<int>, kChannels> channelIds{};
std::atomic<bool> engineOpen{false};
// The mixer's functions, set when the engine opens (once loaded, they stay).
const platform::MixerLibrary* mix = nullptr;

// Can run on the audio thread, so it does no more than one atomic store.
void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) channelIds[channel].store(0);
}

// Pitch is applied by resampling the decoded chunk (playing it faster or slower), so it is
// quantised to keep the cache small.
int pitchKey(float pitch) {
    // clamp would pass NaN through and lround has no defined result for it, so non-finite pitches
    // become 1. Keys are percentages from 25 to 400: 1.234 gives 123, the same chunk as 1.23.
    float p = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
    return static_cast<int>(std::lround(p * 100));
}

// Makes a new chunk by declaring the samples to be of another rate and converting them to the
// device's. At 44100 Hz and key 150 they count as 66150 Hz, so 3 seconds shrink to 2 and sound
// higher. The source is left as it is; on failure the result is null and nothing stays allocated.
Mix_Chunk* resampled(const Mix_Chunk* source, int key, Uint16 format, int channels, int rate) {
    SDL_AudioCVT cvt;
    int from = rate * key / 100;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), from, format, static_cast<Uint8>(channels),
                          rate) < 0) {
        return nullptr;
    }
    cvt.len = static_cast<int>(source->alen);
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, which is
    // len times len_mult.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    SDL_memcpy(cvt.buf, source->abuf, source->alen);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // Allocated with SDL_malloc and marked owned, so Mix_FreeChunk releases both.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    // Full volume, because the gain of a single play is set on the channel and the chunk is
    // shared.
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

class MixerEngine final : public SoundEngine {
public:
    MixerEngine(Uint16 format, int channels, int rate) : format_(format), channels_(channels), rate_(rate) {}

    // The callback is removed before the channels are halted, so halting no longer clears the ids
    // and they are zeroed by hand below. Chunks and music are freed while the mixer is still open,
    // and the flag is released last so that another engine cannot open during the teardown.
    ~MixerEngine() override {
        mix->Mix_ChannelFinished(nullptr);
        mix->Mix_HaltChannel(-1);
        mix->Mix_HaltMusic();
        for (auto& [key, chunk] : chunks_) mix->Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_) mix->Mix_FreeMusic(music);
        mix->Mix_CloseAudio();
        mix->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (auto& id : channelIds) id.store(0);
        engineOpen = false;
    }

    // Returns a positive id for stopEffect, or -1 when the sound cannot be loaded, no channel is
    // free or the mixer refuses.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        Mix_Chunk* chunk = chunkFor(path, pitchKey(pitch));
        if (!chunk) return -1;
        int channel = freeChannel();
        if (channel < 0) {
            logLine("audio", "all " + std::to_string(kChannels) + " effect channels busy; skipped " + path);
            return -1;
        }
        float p = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
        float g = std::clamp(std::isfinite(gain) ? gain : 1.0f, 0.0f, 1.0f);
        mix->Mix_Volume(channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
        // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right,
        // and 1 silences the left.
        auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
        auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
        mix->Mix_SetPanning(channel, left, right);
        int id = nextId_++;
        // Stored before playing: a very short sound could otherwise finish first, and the late
        // store would leave the channel marked busy.
        channelIds[channel].store(id);
        // For effects the number counts extra repeats, so 0 plays once.
        if (mix->Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            // Nothing started, so no finished callback would free this channel.
            channelIds[channel].store(0);
            logLine("audio", "cannot play " + path + ": " + Mix_GetError());
            return -1;
        }
        return id;
    }

    void stopEffect(int id) override {
        // 0 marks free channels in the table and -1 is a failed play, so neither may be matched.
        if (id <= 0) return;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (channelIds[ch].load() == id) mix->Mix_HaltChannel(ch);
        }
    }
    void stopAllEffects() override { mix->Mix_HaltChannel(-1); }
    void pauseAllEffects() override { mix->Mix_Pause(-1); }
    void resumeAllEffects() override { mix->Mix_Resume(-1); }

    // 100 is the unchanged pitch; other pitches are still made on their first play.
    bool preloadEffect(const std::string& path) override { return chunkFor(path, 100) != nullptr; }

    // Drops the file at every cached pitch. Channels holding a chunk are halted before it is
    // freed, which also clears their ids through the callback.
    void unloadEffect(const std::string& path) override {
        std::string full = files::fullPath(path);
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (it->first.first != full) {
                ++it;
                continue;
            }
            for (int ch = 0; ch < kChannels; ++ch) {
                if (mix->Mix_GetChunk(ch) == it->second) mix->Mix_HaltChannel(ch);
            }
            mix->Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        }
    }

    // The current music stops first, so a failed request leaves silence.
    bool playMusic(const std::string& path, bool loop) override {
        mix->Mix_HaltMusic();
        std::string full = files::fullPath(path);
        if (full.empty()) {
            missing(path, "sound file not found: " + path);
            return false;
        }
        Mix_Music*& music = music_[full];
        if (!music) music = mix->Mix_LoadMUS(full.c_str());
        if (!music) {
            // The lookup above created an empty entry; it is removed so that the cache holds
            // loaded music only.
            music_.erase(full);
            missing(path, "cannot decode music " + full + ": " + Mix_GetError());
            return false;
        }
        // For music, 1 means "play once"; -1 repeats until stopped.
        if (mix->Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
            logLine("audio", "cannot play music " + full + ": " + Mix_GetError());
            return false;
        }
        return true;
    }
    void stopMusic() override { mix->Mix_HaltMusic(); }
    void pauseMusic() override { mix->Mix_PauseMusic(); }
    void resumeMusic() override { mix->Mix_ResumeMusic(); }
    // The mixer still counts paused music as playing, hence the second test.
    bool isMusicPlaying() const override { return mix->Mix_PlayingMusic() && !mix->Mix_PausedMusic(); }

private:
    void missing(const std::string& path, const std::string& why) {
        // One line per file: a broken sound asked for every frame must not flood the log.
        if (reported_.insert(path).second) logLine("audio", why);
        reportMissingAsset("sound", path);
    }

    // Finds or builds the chunk for a file and pitch key. Other pitches are resampled from the one
    // at 100, which a single recursive call loads and caches too. The cache keeps ownership, so
    // callers must not free the result.
    Mix_Chunk* chunkFor(const std::string& path, int pitch) {
        std::string full = files::fullPath(path);
        if (full.empty()) {
            missing(path, "sound file not found: " + path);
            return nullptr;
        }
        auto it = chunks_.find({full, pitch});
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (pitch == 100) {
            // Decoding is whole-file: the length is checked first (kMaxEffectSeconds).
            if (auto problem = effectLengthProblem(full)) {
                missing(path, *problem);
                return nullptr;
            }
            chunk = mix->Mix_LoadWAV(full.c_str());
            if (!chunk) {
                missing(path, "cannot decode " + full + ": " + Mix_GetError());
                return nullptr;
            }
        } else {
            Mix_Chunk* base = chunkFor(path, 100);
            if (!base) return nullptr;
            chunk = resampled(base, pitch, format_, channels_, rate_);
            if (!chunk) {
                logLine("audio", "cannot change the pitch of " + full + "; playing it unchanged");
                // Not cached under the wanted pitch, so the next play tries the resampling again.
                return base;
            }
        }
        chunks_[{full, pitch}] = chunk;
        return chunk;
    }

    static int freeChannel() {
        for (int ch = 0; ch < kChannels; ++ch) {
            // Paused channels count as playing for the mixer, so they are not handed out.
            if (channelIds[ch].load() == 0 && !mix->Mix_Playing(ch)) return ch;
        }
        return -1;
    }

    Uint16 format_;
    int channels_;
    int rate_;
    // Starts at 1 because 0 means a free channel. Counting up keeps an old id from stopping a
    // later sound on the same channel.
    int nextId_ = 1;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<SoundEngine> createMixerSoundEngine() {
    // Tests and claims the flag in one step; the losing caller leaves it set for the engine that
    // holds it.
    if (engineOpen.exchange(true)) {
        logLine("audio", "a mixer sound engine is already open");
        return nullptr;
    }
    auto fail = [](const std::string& what) -> std::unique_ptr<SoundEngine> {
        logLine("audio", what + ": " + SDL_GetError() + "; no sound");
        engineOpen = false;
        return nullptr;
    };
    mix = platform::mixerLibrary();
    if (!mix) {
        engineOpen = false;
        return nullptr;  // the library's loader said why
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
    // Only logged: the engine still opens and can play other formats.
    if ((mix->Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        logLine("audio", std::string("no OGG decoder: ") + Mix_GetError());
    // 1024 sample frames per buffer are about 23 ms at 44100 Hz.
    if (mix->Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        mix->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("cannot open the audio device");
    }
    int freq = kRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may differ from what was asked, and resampled chunks must match the format it
    // really runs at.
    mix->Mix_QuerySpec(&freq, &format, &channels);
    mix->Mix_AllocateChannels(kChannels);
    for (auto& id : channelIds) id.store(0);
    mix->Mix_ChannelFinished(onChannelFinished);
    return std::make_unique<MixerEngine>(format, channels, freq);
}

}  // namespace lantern
