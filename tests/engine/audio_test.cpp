// The silent recording sound engine and the process-wide engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/files.h"

using lantern::MusicState;
using lantern::RecordingSoundEngine;
using lantern::SoundEngine;

namespace {

// The search paths and the list of missing sounds are shared by the whole process, so SetUp resets
// both and reported() sees only what the running test asked for. engine_ is a member and is
// therefore built before SetUp has set the paths.
class RecordingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        lantern::files::setSearchPaths({TK_IO_DATA_DIR});
        lantern::clearMissingAssets();
    }
    void TearDown() override { lantern::files::setSearchPaths({}); }

    static bool reported(const std::string& name) {
        const auto& m = lantern::missingAssets();
        return std::any_of(m.begin(), m.end(), [&](const auto& a) { return a.kind == "sound" && a.name == name; });
    }

    std::unique_ptr<RecordingSoundEngine> engine_ = lantern::createRecordingSoundEngine();
};

// Ids are above 0, which leaves -1 free for failure, and grow with each call, so a repeated path
// still gets an id of its own. The exact comparisons work because 1.5, -0.5 and 0.25 have exact
// binary forms.
TEST_F(RecordingEngineTest, RecordsEffectsInOrderWithDistinctIds) {
    int a = engine_->playEffect("tone.ogg");
    int b = engine_->playEffect("blip.ogg", true, 1.5f, -0.5f, 0.25f);
    int c = engine_->playEffect("tone.ogg");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    const auto& played = engine_->playedEffects();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].path, "tone.ogg");
    EXPECT_EQ(played[1].path, "blip.ogg");
    EXPECT_EQ(played[1].id, b);
    EXPECT_TRUE(played[1].loop);
    EXPECT_EQ(played[1].pitch, 1.5f);
    EXPECT_EQ(played[1].pan, -0.5f);
    EXPECT_EQ(played[1].gain, 0.25f);
    EXPECT_EQ(played[2].id, c);
    EXPECT_TRUE(lantern::missingAssets().empty());
    engine_->clearPlayedEffects();
    EXPECT_TRUE(engine_->playedEffects().empty());
}

// The calls fail with different values, -1 or false, but all three report the name as it was asked
// for, and a failed effect leaves no entry among the played ones.
TEST_F(RecordingEngineTest, MissingSoundsAreReportedAndNotRecorded) {
    EXPECT_EQ(engine_->playEffect("sfx/none.ogg"), -1);
    EXPECT_FALSE(engine_->preloadEffect("sfx/also-none.ogg"));
    EXPECT_FALSE(engine_->playMusic("sfx/theme.ogg", true));
    EXPECT_TRUE(engine_->playedEffects().empty());
    EXPECT_TRUE(reported("sfx/none.ogg"));
    EXPECT_TRUE(reported("sfx/also-none.ogg"));
    EXPECT_TRUE(reported("sfx/theme.ogg"));
    EXPECT_TRUE(engine_->preloadEffect("tone.ogg"));
}

// Only looping effects are listed as active, in the order they started. A one-shot has an id too,
// and stopping it must not disturb the loops.
TEST_F(RecordingEngineTest, LoopsStayActiveUntilStopped) {
    int once = engine_->playEffect("blip.ogg", false);
    int loopA = engine_->playEffect("tone.ogg", true);
    int loopB = engine_->playEffect("blip.ogg", true);
    EXPECT_EQ(engine_->activeLoops(), (std::vector<int>{loopA, loopB}));
    engine_->stopEffect(once);  // already over: nothing changes
    engine_->stopEffect(loopA);
    EXPECT_EQ(engine_->activeLoops(), std::vector<int>{loopB});
    engine_->pauseAllEffects();
    EXPECT_TRUE(engine_->effectsPaused());
    engine_->resumeAllEffects();
    EXPECT_FALSE(engine_->effectsPaused());
    engine_->stopAllEffects();
    EXPECT_TRUE(engine_->activeLoops().empty());
}

// The steps run on one engine, so each starts from the state the one before left and their order
// matters. Stop keeps the path, and Resume revives paused music but not stopped music. A missing
// file ends the music that was playing, yet the old path stays.
TEST_F(RecordingEngineTest, MusicChannelFollowsPlayPauseResumeStop) {
    enum Op { Play, PlayOther, PlayMissing, Pause, Resume, Stop };
    struct Step {
        Op op;
        MusicState state;
        std::string path;
    } steps[] = {
        {Pause, MusicState::Stopped, ""},          {Play, MusicState::Playing, "tone.ogg"},
        {Pause, MusicState::Paused, "tone.ogg"},   {Pause, MusicState::Paused, "tone.ogg"},
        {Resume, MusicState::Playing, "tone.ogg"}, {PlayOther, MusicState::Playing, "blip.ogg"},
        {Stop, MusicState::Stopped, "blip.ogg"},   {Resume, MusicState::Stopped, "blip.ogg"},
        {Play, MusicState::Playing, "tone.ogg"},   {PlayMissing, MusicState::Stopped, "tone.ogg"},
    };
    int n = 0;
    for (const auto& s : steps) {
        switch (s.op) {
            case Play: engine_->playMusic("tone.ogg", true); break;
            case PlayOther: engine_->playMusic("blip.ogg", false); break;
            case PlayMissing: engine_->playMusic("gone.ogg", true); break;
            case Pause: engine_->pauseMusic(); break;
            case Resume: engine_->resumeMusic(); break;
            case Stop: engine_->stopMusic(); break;
        }
        EXPECT_EQ(engine_->musicState(), s.state) << "step " << n;
        EXPECT_EQ(engine_->isMusicPlaying(), s.state == MusicState::Playing) << "step " << n;
        EXPECT_EQ(engine_->musicPath(), s.path) << "step " << n;
        ++n;
    }
}

TEST_F(RecordingEngineTest, EffectsNeverTouchTheMusicChannel) {
    engine_->playMusic("tone.ogg", true);
    for (int i = 0; i < 100; ++i) engine_->playEffect("blip.ogg");
    engine_->stopAllEffects();
    EXPECT_TRUE(engine_->isMusicPlaying());
    EXPECT_TRUE(engine_->musicLoops());
}

TEST(SharedSoundEngine, DefaultsToASilentEngineAndCanBeReplaced) {
    lantern::files::setSearchPaths({TK_IO_DATA_DIR});
    SoundEngine& first = SoundEngine::shared();
    EXPECT_NE(dynamic_cast<RecordingSoundEngine*>(&first), nullptr);
    auto replacement = lantern::createRecordingSoundEngine();
    // setShared takes over ownership, so the plain pointer is kept first; it must not be used
    // after setShared(nullptr) below, nor the reference first once the replacement is in.
    RecordingSoundEngine* raw = replacement.get();
    SoundEngine::setShared(std::move(replacement));
    EXPECT_EQ(&SoundEngine::shared(), raw);
    SoundEngine::shared().playEffect("blip.ogg");
    EXPECT_EQ(raw->playedEffects().size(), 1u);
    SoundEngine::setShared(nullptr);
    lantern::files::setSearchPaths({});
}

}  // namespace

// The length is 0 both for a file that is not found and for one that exists but is no sound, here
// a picture. The tolerance is a tenth of the shortest sound.
TEST_F(RecordingEngineTest, SoundSecondsReadsTheLengthFromTheHeaders) {
    struct Case {
        const char* path;
        double seconds;
    } cases[] = {
        {"tone.ogg", 1.0},
        {"blip.ogg", 0.05},
        {"missing.ogg", 0},
        {TK_TEST_DATA_DIR "/render/halves.jpg", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(lantern::soundSeconds(c.path), c.seconds, 0.005) << c.path;
}

namespace {

// A device that opens only when the test says so: the recording engine stands in for it.
class OpeningEngineTest : public RecordingEngineTest {
protected:
    // Lets the device open, then runs frames until the engine has taken it over (the queued
    // effects reach it).
    lantern::RecordingSoundEngine& open() {
        // Frees the opener, which waits on this promise. A promise can be set only once, so a test
        // may call open() only once.
        opened_.set_value();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The device counts as taken over when a queued effect has reached it, so a test must
        // first ask for at least one playable effect; with none the loop runs to the 10 s limit.
        while ((!device_.load() || device_.load()->playedEffects().empty()) &&
               std::chrono::steady_clock::now() < giveUp) {
            engine->update();
            std::this_thread::yield();
        }
        EXPECT_NE(device_.load(), nullptr);
        return *device_.load();
    }
    std::promise<void> opened_;
    std::atomic<lantern::RecordingSoundEngine*> device_{nullptr};
    // Declared last because the opener uses opened_ and device_: both must exist before it can
    // start, and the engine is destroyed before them.
    std::unique_ptr<SoundEngine> engine =
        lantern::openSoundEngineInBackground([this]() -> std::unique_ptr<SoundEngine> {
            opened_.get_future().wait();
            auto device = lantern::createRecordingSoundEngine();
            // Ownership goes to the engine with the return, so this pointer is the test's only way
            // to look inside the device. It is atomic because the opener writes it while the loop
            // in open() reads it.
            device_ = device.get();
            return device;
        });
};

TEST_F(OpeningEngineTest, SoundsAskedBeforeTheDeviceOpensPlayWhenItDoes) {
    const int early = engine->playEffect("tone.ogg");
    const int loop = engine->playEffect("blip.ogg", true, 1.5f);
    const int cancelled = engine->playEffect("tone.ogg", true);
    engine->stopEffect(cancelled);
    // A missing file is refused at once, while the device is still closed, so the caller gets no
    // id for a sound that cannot play.
    EXPECT_EQ(engine->playEffect("no_such.ogg"), -1);
    EXPECT_TRUE(reported("no_such.ogg"));
    EXPECT_TRUE(engine->playMusic("tone.ogg", true));
    engine->pauseMusic();
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_GT(early, 0);
    EXPECT_GT(loop, early);

    lantern::RecordingSoundEngine& device = open();
    const auto& played = device.playedEffects();
    // Three effects were queued but two arrive: the one stopped before the device opened is left
    // out, not started and then stopped.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, "tone.ogg");
    EXPECT_EQ(played[1].path, "blip.ogg");
    EXPECT_TRUE(played[1].loop);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.5f);
    EXPECT_EQ(device.musicPath(), "tone.ogg");
    EXPECT_EQ(device.musicState(), MusicState::Paused);
    // Ids handed out early still name their sounds; later ids are new.
    EXPECT_EQ(device.activeLoops(), std::vector<int>{played[1].id});
    // loop is the engine's id and played[1].id the device's. The two need not match later on, as
    // the cancelled sound took an engine id without reaching the device, so the engine has to
    // translate each stop.
    engine->stopEffect(loop);
    EXPECT_TRUE(device.activeLoops().empty());
    const int later = engine->playEffect("blip.ogg", true);
    EXPECT_GT(later, cancelled);
    engine->stopEffect(later);
    EXPECT_TRUE(device.activeLoops().empty());
    engine->resumeMusic();
    EXPECT_TRUE(engine->isMusicPlaying());
}

}  // namespace
