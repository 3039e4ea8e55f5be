// The audio service through the recording sound engine: which file each logical name plays,
// the voice folders, the switches and what the music channel is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "audio/ZuvoAudio.h"
#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "persist_fixture.h"

namespace {

// Records the music channel's calls in order and hands everything to a recording engine.
class MusicLog final : public lantern::SoundEngine {
public:
    // The list belongs to the caller and is held by reference, so it must outlive every call made
    // on this engine.
    explicit MusicLog(std::vector<std::string>& calls) : calls_(calls), inner_(lantern::createRecordingSoundEngine()) {}
    lantern::RecordingSoundEngine& inner() { return *inner_; }

    // Effects are passed on without a note in the list, so the list stays a pure record of music
    // commands. Tests look effects up in the inner engine instead.
    int playEffect(const std::string& p, bool loop, float pitch, float pan, float gain) override {
        return inner_->playEffect(p, loop, pitch, pan, gain);
    }
    void stopEffect(int id) override { inner_->stopEffect(id); }
    void stopAllEffects() override { inner_->stopAllEffects(); }
    void pauseAllEffects() override { inner_->pauseAllEffects(); }
    void resumeAllEffects() override { inner_->resumeAllEffects(); }
    bool preloadEffect(const std::string& p) override { return inner_->preloadEffect(p); }
    void unloadEffect(const std::string& p) override { inner_->unloadEffect(p); }
    bool playMusic(const std::string& p, bool loop) override {
        // Noted before the call is passed on, so a play the inner engine turns down would be
        // listed too. An entry reads like "play sfx/theme.ogg loop".
        calls_.push_back("play " + p + (loop ? " loop" : " once"));
        return inner_->playMusic(p, loop);
    }
    void stopMusic() override {
        calls_.push_back("stop");
        inner_->stopMusic();
    }
    void pauseMusic() override {
        calls_.push_back("pause");
        inner_->pauseMusic();
    }
    void resumeMusic() override {
        calls_.push_back("resume");
        inner_->resumeMusic();
    }
    // A query is not noted: the service may ask as often as it likes without upsetting the
    // expected lists.
    bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }

private:
    std::vector<std::string>& calls_;
    std::unique_ptr<lantern::RecordingSoundEngine> inner_;
};

class AudioTest : public PersistFixture {
protected:
    void SetUp() override {
        PersistFixture::SetUp();
        lantern::files::setSearchPaths({std::string(TK_TEST_DATA_DIR) + "/audio"});
        auto engine = std::make_unique<MusicLog>(musicCalls_);
        // The plain pointer is taken before the move hands ownership over, because the unique_ptr
        // is empty afterwards.
        engine_ = engine.get();
        lantern::SoundEngine::setShared(std::move(engine));
        // The source reads the field at each call, so a test changes the language just by
        // assigning language_.
        ZuvoAudio::setLanguageSource([this] { return language_; });
        // The list of missing assets is shared by the whole program, so leftovers of earlier tests
        // are dropped here.
        lantern::clearMissingAssets();
    }
    void TearDown() override {
        // The source captures this fixture and must be gone before the fixture is.
        ZuvoAudio::setLanguageSource(nullptr);
        // MusicLog writes into musicCalls_, a member of this fixture, so another engine takes its
        // place before that list is destroyed.
        lantern::SoundEngine::setShared(lantern::createRecordingSoundEngine());
        PersistFixture::TearDown();
    }

    // Gives the paths in the order the effects were started, so comparing with a one-element list
    // also proves that nothing else played.
    std::vector<std::string> playedPaths() const {
        std::vector<std::string> paths;
        for (const auto& e : engine_->inner().playedEffects()) paths.push_back(e.path);
        return paths;
    }
    lantern::MusicState musicState() const { return engine_->inner().musicState(); }
    const std::string& musicPath() const { return engine_->inner().musicPath(); }

    // 0 selects the voices_id folder and 1 selects voices_en.
    int language_ = 0;
    std::vector<std::string> musicCalls_;
    // Not owned: it points at the engine given to setShared in SetUp.
    MusicLog* engine_ = nullptr;
};

// One row of the tables below: the name asked for, the settings at that moment and the file that
// must result.
struct SoundCase {
    const char* name;
    int language;
    bool effectsOn;
    const char* expected;  // the file played, or null for nothing
};

// sfx/touch plays the same file in both languages, while sfx/title_sub2 resolves to the language's
// voice folder. sfx/tarvo_her plays in English only, so language 0 must give -1 and not fall back
// to the other language.
TEST_F(AudioTest, EffectsPlayTheirFileOrTheVoiceOfTheLanguage) {
    const SoundCase cases[] = {
        {"sfx/touch", 0, true, "sfx/touch.ogg"},
        {"sfx/touch", 1, true, "sfx/touch.ogg"},
        {"sfx/title_sub2", 0, true, "sfx/voices_id/title_sub2.ogg"},
        {"sfx/title_sub2", 1, true, "sfx/voices_en/title_sub2.ogg"},
        {"sfx/tarvo_her", 1, true, "sfx/voices_en/tarvo_her.ogg"},
        {"sfx/tarvo_her", 0, true, nullptr},
        {"sfx/nothing", 1, true, nullptr},
        {"sfx/touch", 0, false, nullptr},
        {"sfx/title_sub2", 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " language " + std::to_string(c.language) +
                     (c.effectsOn ? "" : " effects off"));
        // Without this the effects of earlier rows would still be in the record and the
        // one-element comparison would fail.
        engine_->inner().clearPlayedEffects();
        language_ = c.language;
        // The switch is written straight to the store, so the row passes only if the service looks
        // there when it plays.
        store().setBool(ZuvoAudio::kEffectSwitch, c.effectsOn);
        const int id = ZuvoAudio::playEffect(c.name, false);
        if (c.expected) {
            // Has to be an ASSERT, since the next line calls back() on the record, which must not
            // be empty.
            ASSERT_EQ(playedPaths(), std::vector<std::string>{c.expected});
            EXPECT_EQ(id, engine_->inner().playedEffects().back().id);
            EXPECT_GT(id, 0);
        } else {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(playedPaths().empty());
        }
    }
}

// A name with or without .ogg gives the same voice file. sfx/touch is an effect with no voice, so
// playVoice refuses it, as it does a bare folder name and an empty name.
TEST_F(AudioTest, VoicesComeFromTheFolderOfTheLanguage) {
    const SoundCase cases[] = {
        {"sfx/tarvo", 1, true, "sfx/voices_en/tarvo.ogg"},
        {"sfx/tarvo", 0, true, "sfx/voices_id/tarvo.ogg"},
        {"sfx/tarvo.ogg", 1, true, "sfx/voices_en/tarvo.ogg"},
        {"sfx/title_sub2", 0, true, "sfx/voices_id/title_sub2.ogg"},
        {"sfx/touch", 0, true, nullptr},
        {"sfx", 0, true, nullptr},
        {"", 0, true, nullptr},
        {"sfx/tarvo", 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " language " + std::to_string(c.language));
        engine_->inner().clearPlayedEffects();
        language_ = c.language;
        store().setBool(ZuvoAudio::kEffectSwitch, c.effectsOn);
        const int id = ZuvoAudio::playVoice(c.name);
        if (c.expected) {
            ASSERT_EQ(playedPaths(), std::vector<std::string>{c.expected});
            EXPECT_EQ(id, engine_->inner().playedEffects().back().id);
        } else {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(playedPaths().empty());
        }
    }
}

// language_ is still 0 here, so the path reported as missing is the one in voices_id, with folder
// and extension filled in, not the name the caller passed.
TEST_F(AudioTest, MissingVoiceIsReported) {
    EXPECT_EQ(ZuvoAudio::playEffect("sfx/nothing", false), -1);
    const auto& missing = lantern::missingAssets();
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const lantern::MissingAsset& m) {
        return m.kind == "sound" && m.name == "sfx/voices_id/nothing.ogg";
    }));
}

TEST_F(AudioTest, EffectsPlayAtPlainPitchPanAndGainWithTheirLoopFlag) {
    const int looped = ZuvoAudio::playEffect("sfx/touch", true);
    ZuvoAudio::playEffect("sfx/title_sub2", true);
    const auto& played = engine_->inner().playedEffects();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].loop);
    EXPECT_FALSE(played[1].loop);  // voice lines play once
    for (const auto& e : played) {
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
    }
    // Only the effect is still looping: the voice line was asked to loop as well, but its flag was
    // dropped.
    EXPECT_EQ(engine_->inner().activeLoops(), std::vector<int>{looped});
    ZuvoAudio::stop(looped);
    EXPECT_TRUE(engine_->inner().activeLoops().empty());
}

TEST_F(AudioTest, EffectControlsPassThrough) {
    ZuvoAudio::playEffect("sfx/touch", true);
    ZuvoAudio::pauseAllEffects();
    EXPECT_TRUE(engine_->inner().effectsPaused());
    ZuvoAudio::resumeAllEffects();
    EXPECT_FALSE(engine_->inner().effectsPaused());
    ZuvoAudio::stopAllEffects();
    EXPECT_TRUE(engine_->inner().activeLoops().empty());
}

TEST_F(AudioTest, SwitchesDefaultOnAndPersistAsPlainValues) {
    EXPECT_TRUE(ZuvoAudio::isMusicEnabled());
    EXPECT_TRUE(ZuvoAudio::isEffectEnabled());
    ZuvoAudio::setMusicEnabled(false);
    // Reopening the store between writing and reading shows that the setting does not live only in
    // memory.
    openStore();
    EXPECT_FALSE(ZuvoAudio::isMusicEnabled());
    // The fallback is true, so a false can only come from a stored value under this key.
    EXPECT_FALSE(store().getBool("MUSIC", true));
    ZuvoAudio::setMusicEnabled(true);
    openStore();
    EXPECT_TRUE(ZuvoAudio::isMusicEnabled());
}

// The list is compared whole, so the second call may add neither another play nor a stop.
TEST_F(AudioTest, MainThemeStartsOnceAndKeepsPlaying) {
    ZuvoAudio::playMainTheme();
    ZuvoAudio::playMainTheme();
    EXPECT_EQ(musicCalls_, std::vector<std::string>{"play sfx/theme.ogg loop"});
    EXPECT_EQ(musicState(), lantern::MusicState::Playing);
}

TEST_F(AudioTest, MainThemeLeavesOtherPlayingMusicAlone) {
    ZuvoAudio::playGameTheme();
    // The calls made by starting the game theme are dropped, so whatever is left afterwards came
    // from playMainTheme.
    musicCalls_.clear();
    ZuvoAudio::playMainTheme();
    EXPECT_TRUE(musicCalls_.empty());
    EXPECT_EQ(musicPath(), "sfx/gameplay.ogg");
}

TEST_F(AudioTest, GameThemeAlwaysRestarts) {
    ZuvoAudio::playMainTheme();
    ZuvoAudio::playGameTheme();
    ZuvoAudio::playGameTheme();
    // The first play has no stop before it because the channel was silent. Each game theme then
    // stops what is playing first, even when that is the game theme itself.
    const std::vector<std::string> expected = {"play sfx/theme.ogg loop", "stop", "play sfx/gameplay.ogg loop", "stop",
                                               "play sfx/gameplay.ogg loop"};
    EXPECT_EQ(musicCalls_, expected);
    EXPECT_TRUE(ZuvoAudio::isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MusicSwitchedOffStartsNoTheme) {
    ZuvoAudio::setMusicEnabled(false);
    ZuvoAudio::playMainTheme();
    ZuvoAudio::playGameTheme();
    // With music off the channel is not touched at all: even a stop would show up here.
    EXPECT_TRUE(musicCalls_.empty());
    EXPECT_EQ(musicState(), lantern::MusicState::Stopped);
}

TEST_F(AudioTest, SwitchingMusicOffAndStoppingSilencesTheChannelUntilSwitchedOn) {
    ZuvoAudio::playMainTheme();
    ZuvoAudio::setMusicEnabled(false);
    // The test stops the music itself after turning the switch off. What it then checks is that
    // the switch keeps playMainTheme from starting it again.
    ZuvoAudio::stopBackgroundMusic();
    ZuvoAudio::playMainTheme();
    EXPECT_EQ(musicState(), lantern::MusicState::Stopped);
    ZuvoAudio::setMusicEnabled(true);
    ZuvoAudio::playMainTheme();
    EXPECT_EQ(musicState(), lantern::MusicState::Playing);
    EXPECT_EQ(musicPath(), "sfx/theme.ogg");
}

TEST_F(AudioTest, MusicControlsPassThrough) {
    ZuvoAudio::playBackgroundMusic("sfx/theme", false);
    // The service adds .ogg to the bare name, and a false loop flag is noted as "once".
    EXPECT_EQ(musicCalls_.back(), "play sfx/theme.ogg once");
    ZuvoAudio::pauseBackgroundMusic();
    // Paused music counts as not playing, though its state is Paused and not Stopped.
    EXPECT_FALSE(ZuvoAudio::isBackgroundMusicPlaying());
    EXPECT_EQ(musicState(), lantern::MusicState::Paused);
    ZuvoAudio::resumeBackgroundMusic();
    EXPECT_TRUE(ZuvoAudio::isBackgroundMusicPlaying());
    ZuvoAudio::stopBackgroundMusic();
    EXPECT_EQ(musicState(), lantern::MusicState::Stopped);
}

TEST_F(AudioTest, LanguageIsIndonesianUntilASourceIsGiven) {
    // Removes the source set in SetUp; with none, the language falls back to 0.
    ZuvoAudio::setLanguageSource(nullptr);
    EXPECT_EQ(ZuvoAudio::currentLanguage(), 0);
    EXPECT_EQ(ZuvoAudio::voiceFolder(), "sfx/voices_id");
    language_ = 1;
    ZuvoAudio::setLanguageSource([this] { return language_; });
    EXPECT_EQ(ZuvoAudio::voiceFolder(), "sfx/voices_en");
}

}  // namespace
