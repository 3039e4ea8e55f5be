// The SDL2_mixer sound engine on SDL's disk audio driver: what it mixes lands in a raw file
// (signed 16-bit stereo at 44100 Hz), which the tests read back. The disk driver keeps real
// time, so these tests wait on the wall clock for a fraction of a second each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/io/log_capture.h"
#include "engine/io/temp_dir.h"
#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/files.h"

using lantern::SoundEngine;

namespace {

// Plays sounds through the real mixer and judges them by the raw samples that the disk driver
// appends to a file. A test starts a sound, waits for the file to grow, then measures level and
// pitch over the new stretch. Positions are byte offsets in that file, while waiting times are
// counted in frames. One engine can be open at a time, so each has to be destroyed before the next
// is created.
constexpr int kRate = 44100;
constexpr size_t kFrameBytes = 4;  // two 16-bit channels

std::string outputFile() {
    // An unset variable gives a null pointer, from which a string must not be built; empty stands
    // for "not set".
    const char* f = std::getenv("SDL_DISKAUDIOFILE");
    return f ? f : "";
}

uint64_t outputSize() {
    std::error_code ec;
    auto n = std::filesystem::file_size(outputFile(), ec);
    // A file that does not exist yet counts as empty, so waiting can begin before the driver has
    // created it.
    return ec ? 0 : n;
}

// Waits until the disk driver has written at least `frames` more frames past `from`.
uint64_t waitFrames(uint64_t from, uint64_t frames) {
    // A stalled device ends the wait after five seconds instead of hanging the run. The size
    // returned may then be less than was asked for.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The count is in frames and the file size in bytes: a tenth of a second is 4410 frames, or
    // 17640 bytes.
    while (outputSize() < from + frames * kFrameBytes && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return outputSize();
}

struct Levels {
    double rmsLeft = 0, rmsRight = 0;
    int peak = 0;
    double frequency = 0;  // from zero crossings of the left channel
};

// Reads one stretch of the output and reduces it to loudness per side, highest peak and pitch. An
// empty stretch leaves all values at zero.
Levels measure(uint64_t from, uint64_t to) {
    // Rounds down to a whole frame, for example 1002 to 1000. Starting inside a frame would swap
    // left and right or split a sample.
    from -= from % kFrameBytes;
    std::ifstream in(outputFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> samples((to - from) / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    // Keeps only what was really read, so a short read does not add zeros that would lower the
    // levels.
    samples.resize(static_cast<size_t>(in.gcount()) / 2);
    Levels l;
    double sumL = 0, sumR = 0;
    int crossings = 0;
    size_t frames = samples.size() / 2;
    for (size_t f = 0; f < frames; ++f) {
        int left = samples[2 * f], right = samples[2 * f + 1];
        // Summed as doubles, because the squares of a few loud samples already exceed an int.
        sumL += double(left) * left;
        sumR += double(right) * right;
        l.peak = std::max({l.peak, std::abs(left), std::abs(right)});
        if (f > 0 && (samples[2 * f - 2] < 0) != (left < 0)) ++crossings;
    }
    if (frames > 0) {
        l.rmsLeft = std::sqrt(sumL / double(frames));
        l.rmsRight = std::sqrt(sumR / double(frames));
        // A tone changes sign twice per period: 88 crossings in 0.1 s make 88 / 2 / 0.1 = 440 Hz.
        l.frequency = crossings / 2.0 / (double(frames) / kRate);
    }
    return l;
}

class MixerEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, so no test goes on to use a null engine.
        ASSERT_FALSE(outputFile().empty()) << "run with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE set";
        lantern::files::setSearchPaths({TK_IO_DATA_DIR});
        lantern::clearMissingAssets();
        engine_ = lantern::createMixerSoundEngine();
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override {
        // Closes the device, without which the next test could not open its own engine.
        engine_.reset();
        lantern::files::setSearchPaths({});
    }
    std::unique_ptr<SoundEngine> engine_;
};

// A tenth of a second of output while playing, then the same after stopping everything.
TEST_F(MixerEngineTest, OutputIsHeardWhilePlayingAndSilentAfterStop) {
    enum What { Music, Effect, Both, HighEffect, LeftEffect };
    struct Case {
        const char* name;
        What what;
        double frequency;  // 0 = not checked
    } cases[] = {
        {"music", Music, 440},
        {"effect", Effect, 440},
        {"both", Both, 0},
        {"effect at pitch 2", HighEffect, 880},
        {"effect panned left", LeftEffect, 440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool started = true;
        // The call stands before && so that it runs whatever started holds; in the reverse order,
        // an earlier failure would skip it.
        if (c.what == Music || c.what == Both) started = engine_->playMusic("tone.ogg", true) && started;
        if (c.what == Effect || c.what == Both) started = engine_->playEffect("tone.ogg", true) > 0 && started;
        if (c.what == HighEffect) started = engine_->playEffect("tone.ogg", true, 2.0f) > 0;
        if (c.what == LeftEffect) started = engine_->playEffect("tone.ogg", true, 1.0f, -1.0f) > 0;
        ASSERT_TRUE(started);
        // Skip what was mixed before the sounds started (the driver's buffer), then listen.
        uint64_t start = waitFrames(outputSize(), 2048);
        uint64_t end = waitFrames(start, kRate / 10);
        Levels playing = measure(start, end);
        EXPECT_GT(playing.rmsLeft, 1000);
        if (c.what == LeftEffect) {
            // Full left panning must leave the right side practically silent, while the left is
            // held to the same level as in the other cases.
            EXPECT_LT(playing.rmsRight, 10);
        } else {
            EXPECT_GT(playing.rmsRight, 1000);
        }
        if (c.frequency > 0) {
            // One crossing more or less in a tenth of a second shifts the result by 5 Hz, well
            // within the 22 Hz allowed at 440.
            EXPECT_NEAR(playing.frequency, c.frequency, c.frequency * 0.05);
        }

        // Both are stopped whatever the case started, so the next case begins from silence.
        engine_->stopMusic();
        engine_->stopAllEffects();
        EXPECT_FALSE(engine_->isMusicPlaying());
        uint64_t quietStart = waitFrames(outputSize(), 2048);
        uint64_t quietEnd = waitFrames(quietStart, kRate / 10);
        // The peak must be exactly zero: a single leftover sample fails, where an average could
        // hide it.
        EXPECT_EQ(measure(quietStart, quietEnd).peak, 0);
    }
}

TEST_F(MixerEngineTest, MissingAndBrokenFilesGiveMinusOneAndAReport) {
    lantern::testing::TempDir dir;
    lantern::testing::spit(dir / "broken.ogg", "OggS but not really an ogg stream at all");
    // The temporary folder is added to the usual one, so the broken file and the good ones can
    // both be found.
    lantern::files::setSearchPaths({TK_IO_DATA_DIR, dir.path()});
    EXPECT_EQ(engine_->playEffect("sfx/none.ogg"), -1);
    EXPECT_EQ(engine_->playEffect("broken.ogg"), -1);
    EXPECT_FALSE(engine_->preloadEffect("broken.ogg"));
    EXPECT_FALSE(engine_->playMusic("broken.ogg", true));
    EXPECT_FALSE(engine_->playMusic("sfx/none-music.ogg", true));
    EXPECT_FALSE(engine_->isMusicPlaying());
    std::vector<std::string> names;
    for (const auto& m : lantern::missingAssets()) {
        EXPECT_EQ(m.kind, "sound");
        names.push_back(m.name);
    }
    // broken.ogg fails three times, as effect, preload and music, but is listed once, at the place
    // of its first failure.
    EXPECT_EQ(names, (std::vector<std::string>{"sfx/none.ogg", "broken.ogg", "sfx/none-music.ogg"}));
    // A good file still loads after the failures, so they did not leave the engine unusable.
    EXPECT_TRUE(engine_->preloadEffect("blip.ogg"));
}

TEST_F(MixerEngineTest, ManyEffectsNeverStopTheMusicAndFinishedOnesFreeTheirChannel) {
    ASSERT_TRUE(engine_->playMusic("tone.ogg", true));
    std::vector<int> ids(40);
    // Forty requests come faster than a 50 ms sound can end, so 32 get a channel and 8 are
    // refused.
    for (int& id : ids) id = engine_->playEffect("blip.ogg");
    int played = static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id > 0; }));
    EXPECT_EQ(played, 32);  // the channel pool; the rest are refused, not stolen from music
    EXPECT_TRUE(engine_->isMusicPlaying());
    std::vector<int> valid;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(valid), [](int id) { return id > 0; });
    std::sort(valid.begin(), valid.end());
    // Once sorted, equal ids would be neighbours; finding none proves that each playing effect has
    // its own id.
    EXPECT_EQ(std::adjacent_find(valid.begin(), valid.end()), valid.end());

    // blip.ogg lasts 50 ms; once it is over every channel is free again.
    waitFrames(outputSize(), kRate / 10);
    int again = 0;
    for (int i = 0; i < 32; ++i) again += engine_->playEffect("blip.ogg") > 0;
    EXPECT_EQ(again, 32);
    // The channel this id once had may be playing a newer effect by now.
    engine_->stopEffect(ids.front());  // long over: must not stop anything else
    EXPECT_TRUE(engine_->isMusicPlaying());
}

TEST_F(MixerEngineTest, MusicPauseResumeAndStopStates) {
    ASSERT_TRUE(engine_->playMusic("tone.ogg", true));
    EXPECT_TRUE(engine_->isMusicPlaying());
    engine_->pauseMusic();
    EXPECT_FALSE(engine_->isMusicPlaying());
    engine_->resumeMusic();
    EXPECT_TRUE(engine_->isMusicPlaying());
    // Pausing effects must leave the music running, which shows that the two are paused
    // separately.
    engine_->pauseAllEffects();  // effects only
    EXPECT_TRUE(engine_->isMusicPlaying());
    engine_->resumeAllEffects();
    engine_->stopMusic();
    EXPECT_FALSE(engine_->isMusicPlaying());
    ASSERT_TRUE(engine_->playMusic("tone.ogg", false));  // loaded already: plays again
    EXPECT_TRUE(engine_->isMusicPlaying());
}

TEST(MixerEngine, NoUsableDeviceGivesNullAndALogLine) {
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is set again.
    std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    lantern::testing::LogCapture log;
    EXPECT_EQ(lantern::createMixerSoundEngine(), nullptr);
    EXPECT_TRUE(log.contains("audio: cannot")) << log.text();
    ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    // With the old driver back, opening works again. The engine is a temporary, destroyed at the
    // end of this statement, so the device is free for the next test.
    EXPECT_NE(lantern::createMixerSoundEngine(), nullptr);  // and nothing was left half open
}

TEST(MixerEngine, OnlyOneOpensAtATime) {
    auto first = lantern::createMixerSoundEngine();
    ASSERT_NE(first, nullptr);
    // Refused while the first is alive; after the reset the same call succeeds, so it is the
    // living engine that blocks the second.
    EXPECT_EQ(lantern::createMixerSoundEngine(), nullptr);
    first.reset();
    EXPECT_NE(lantern::createMixerSoundEngine(), nullptr);
}

}  // namespace
