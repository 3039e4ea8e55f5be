// The audio service on the engine's sound engine.
#include "audio/ZuvoAudio.h"

#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "persist/GameStore.h"

namespace {

// Turns logical sound names into .ogg paths and hands them to the shared sound engine. An effect
// whose file is absent goes on to the voice path, built for the language in force at that moment,
// so one name can play different recordings. The theme and effect calls read their switches from
// the store at each start, so a change affects later starts and leaves running sounds alone.
constexpr const char* kExtension = ".ogg";
constexpr size_t kRootLength = 3;  // "sfx", removed before the voice folder goes in front

lantern::SoundEngine& engine() { return lantern::SoundEngine::shared(); }

// Looks only for a dot four characters from the end, so any three-character ending counts, not
// just .ogg.
bool endsWithExtension(const std::string& name) { return name.size() > 4 && name[name.size() - 4] == '.'; }

}  // namespace

std::function<int()> ZuvoAudio::languageSource_;

void ZuvoAudio::setLanguageSource(std::function<int()> source) { languageSource_ = std::move(source); }

int ZuvoAudio::currentLanguage() { return languageSource_ ? languageSource_() : 0; }

std::string ZuvoAudio::voiceFolder() { return currentLanguage() == 1 ? "sfx/voices_en" : "sfx/voices_id"; }

int ZuvoAudio::playEffect(const std::string& name, bool loop) {
    const std::string path = name + kExtension;
    // The path already carries ".ogg" here; voicePath takes it off again before adding its own.
    if (_autoLanguage && !lantern::files::exists(path)) return playVoice(path);
    if (!isEffectEnabled()) return -1;
    return engine().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

std::string ZuvoAudio::voicePath(const std::string& name) {
    // Cut by length without checking the text: "sfx/title_sub1.ogg" becomes "/title_sub1.ogg", and
    // a name of three characters or fewer leaves nothing.
    std::string line = name.size() > kRootLength ? name.substr(kRootLength) : std::string();
    if (_autoLanguage && endsWithExtension(line)) line.resize(line.size() - 4);
    return voiceFolder() + line + kExtension;
}

float ZuvoAudio::voiceSeconds(const std::string& name) { return float(lantern::soundSeconds(voicePath(name))); }

float ZuvoAudio::effectSeconds(const std::string& name) {
    const std::string path = name + kExtension;
    // Same test as playEffect, so the length belongs to the file that would play; the effect
    // switch has no say.
    if (_autoLanguage && !lantern::files::exists(path)) return voiceSeconds(path);
    return float(lantern::soundSeconds(path));
}

int ZuvoAudio::playVoice(const std::string& name) {
    const std::string path = voicePath(name);
    // Tested before the switch, so a missing recording is logged and reported even with effects
    // off.
    if (!lantern::files::exists(path)) {
        lantern::logLine("main", "path/format salah: " + path);
        lantern::reportMissingAsset("sound", path);
        return -1;
    }
    if (!isEffectEnabled()) return -1;
    return engine().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void ZuvoAudio::stop(int id) { engine().stopEffect(id); }
void ZuvoAudio::stopAllEffects() { engine().stopAllEffects(); }
void ZuvoAudio::pauseAllEffects() { engine().pauseAllEffects(); }
void ZuvoAudio::resumeAllEffects() { engine().resumeAllEffects(); }

void ZuvoAudio::playBackgroundMusic(const std::string& name, bool loop) { engine().playMusic(name + kExtension, loop); }
void ZuvoAudio::stopBackgroundMusic() { engine().stopMusic(); }
void ZuvoAudio::pauseBackgroundMusic() { engine().pauseMusic(); }
void ZuvoAudio::resumeBackgroundMusic() { engine().resumeMusic(); }
bool ZuvoAudio::isBackgroundMusicPlaying() { return engine().isMusicPlaying(); }

bool ZuvoAudio::isMusicEnabled() { return GameStore::get().getBool(kMusicSwitch, true); }
void ZuvoAudio::setMusicEnabled(bool value) { GameStore::get().setBool(kMusicSwitch, value); }
bool ZuvoAudio::isEffectEnabled() { return GameStore::get().getBool(kEffectSwitch, true); }

void ZuvoAudio::playMainTheme() {
    if (isBackgroundMusicPlaying() || !isMusicEnabled()) return;
    playBackgroundMusic(kMainTheme, true);
}

void ZuvoAudio::playGameTheme() {
    // Returns before the stop, so with the switch off any music already playing goes on.
    if (!isMusicEnabled()) return;
    stopBackgroundMusic();
    playBackgroundMusic(kGameTheme, true);
}
