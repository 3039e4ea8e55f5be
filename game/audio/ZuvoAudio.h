// The audio service: effects and spoken lines by logical name (a path below "sfx" without
// extension), the music themes, and the persisted music and effect switches.
#pragma once

#include <functional>
#include <string>

class ZuvoAudio {
public:
    static constexpr bool _autoLanguage = true;  // a missing effect is tried as a voice line

    static constexpr const char* kMusicSwitch = "MUSIC";
    static constexpr const char* kEffectSwitch = "EFFECT";
    static constexpr const char* kMainTheme = "sfx/theme";
    static constexpr const char* kGameTheme = "sfx/gameplay";

    // Where the current language comes from (0 Indonesian, 1 English); the application core
    // points it at the shared state. Until then the language is 0.
    static void setLanguageSource(std::function<int()> source);
    static int currentLanguage();
    // "sfx/voices_id" for 0, "sfx/voices_en" for 1.
    static std::string voiceFolder();

    // Sound ids are the engine's effect ids; -1 when nothing was played.
    static int playEffect(const std::string& name, bool loop = false);
    static int playVoice(const std::string& name);
    // How long the voice line plays in the current language (0 when there is none).
    static float voiceSeconds(const std::string& name);
    // How long playEffect(name) plays: the effect's file, else the voice line it falls back to.
    static float effectSeconds(const std::string& name);
    static void stop(int id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();

    static void playBackgroundMusic(const std::string& name, bool loop = true);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();

    static bool isMusicEnabled();
    static void setMusicEnabled(bool value);
    static bool isEffectEnabled();

    // Starts the menu theme, looped, unless music plays already or is switched off.
    static void playMainTheme();
    // Restarts the gameplay theme, looped, unless music is switched off.
    static void playGameTheme();

private:
    static std::function<int()> languageSource_;
    // "sfx/title_sub1" -> "sfx/voices_en/title_sub1.ogg" in English.
    static std::string voicePath(const std::string& name);
};
