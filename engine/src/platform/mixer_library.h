// SDL2_mixer's functions, from its shared library opened when the sound engine first opens the
// audio device (on the device's own thread): a muted run never loads it, and the program's start
// loads none of the codec and synthesiser libraries it brings. The browser build links it.
#pragma once

#include <SDL_mixer.h>

namespace lantern::platform {

// Every mixer function the sound engine calls, in one list.
// clang-format off
#define LANTERN_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                    \
    X(Mix_Quit)                    \
    X(Mix_OpenAudio)               \
    X(Mix_CloseAudio)              \
    X(Mix_QuerySpec)               \
    X(Mix_AllocateChannels)        \
    X(Mix_ChannelFinished)         \
    X(Mix_LoadWAV)                 \
    X(Mix_FreeChunk)               \
    X(Mix_PlayChannel)             \
    X(Mix_HaltChannel)             \
    X(Mix_Playing)                 \
    X(Mix_GetChunk)                \
    X(Mix_Volume)                  \
    X(Mix_SetPanning)              \
    X(Mix_Pause)                   \
    X(Mix_Resume)                  \
    X(Mix_LoadMUS)                 \
    X(Mix_FreeMusic)               \
    X(Mix_PlayMusic)               \
    X(Mix_HaltMusic)               \
    X(Mix_PauseMusic)              \
    X(Mix_ResumeMusic)             \
    X(Mix_PlayingMusic)            \
    X(Mix_PausedMusic)
// clang-format on

struct MixerLibrary {
#define LANTERN_MIXER_MEMBER(name) decltype(&::name) name;
    LANTERN_MIXER_FUNCTIONS(LANTERN_MIXER_MEMBER)
#undef LANTERN_MIXER_MEMBER
};

// Loaded on the first call and kept; null (logged once) when SDL2_mixer cannot be loaded.
const MixerLibrary* mixerLibrary();

}  // namespace lantern::platform
