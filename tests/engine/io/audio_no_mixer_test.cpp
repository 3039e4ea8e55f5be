// The sound engine where SDL2_mixer cannot be used (run with the stand-in of not_a_mixer.cpp first
// in the library path): no engine and one clear log line, and the background opener runs silent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/log_capture.h"
#include "lantern/audio.h"

namespace {

TEST(MixerEngine, WithoutTheMixerLibraryNoEngineALogLineAndSilence) {
    lantern::testing::LogCapture log;
    EXPECT_EQ(lantern::createMixerSoundEngine(), nullptr);
    EXPECT_TRUE(log.contains("audio: libSDL2_mixer-2.0.so.0 has no Mix_Init: no sound")) << log.text();
    EXPECT_EQ(lantern::createMixerSoundEngine(), nullptr);  // asked again: the same answer, no crash

    // As the window opens it: in the background, the game then silent.
    auto sound = lantern::openSoundEngineInBackground([] { return lantern::createMixerSoundEngine(); });
    for (int i = 0; i < 500 && !log.contains("the game runs silent"); ++i) {
        sound->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(log.contains("audio: no sound engine was opened; the game runs silent")) << log.text();
    sound->stopAllEffects();
    EXPECT_FALSE(sound->isMusicPlaying());
}

}  // namespace
