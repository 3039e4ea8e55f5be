// The game through its C entry surface, as a phone's host drives it: created, played with
// touches into a treatment, destroyed and created again in the same process. The second game
// must start from what was saved and from nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tarvo_klinik.h"

// The name must have C linkage to match the definition, which is compiled as C. It returns 1 when
// creation is refused for a configuration with only a width and the exit query on a null game
// answers 0.
extern "C" int tk_header_check_as_c(void);

namespace {

constexpr float kFrame = 1.0f / 60;

// A host that answers as a test sets and writes down every question, in order.
struct RecordingHost {
    int capability = 0;
    bool internet = true;
    bool videoReady = true;
    std::string package = "com.zuvoworks.tarvoklinik";
    std::vector<std::string> calls;

    // The table stores this object's address in user, and the capture-less lambdas, which can
    // become plain function pointers, find their way back through it. The RecordingHost must
    // therefore stay where it is and outlive the game using the table. Entries not set here stay
    // null.
    tk_host table() {
        tk_host t{};
        t.user = this;
        t.device_capability_code = [](void* u) { return at(u).note("getDeviceCapabilityCode").capability; };
        // The pointer leads into the string member's own buffer, so package must not change while
        // the game may still read the name.
        t.package_name = [](void* u) { return at(u).note("getPackageName").package.c_str(); };
        t.has_internet_access = [](void* u) { return int(at(u).note("hasInternetAccess").internet); };
        t.log_screen = [](void* u, const char* name) { at(u).note(std::string("logScreen ") + name); };
        t.is_rewarded_video_loaded = [](void* u, int provider) {
            return int(at(u).note("isRewardedVideoLoaded " + std::to_string(provider)).videoReady);
        };
        t.show_rewarded_video = [](void* u, int provider) {
            at(u).note("showRewardedVideo " + std::to_string(provider));
        };
        return t;
    }
    bool asked(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

private:
    static RecordingHost& at(void* u) { return *static_cast<RecordingHost*>(u); }
    // Returns the host so that a callback can record the question and read the answer in one
    // expression.
    RecordingHost& note(const std::string& call) {
        calls.push_back(call);
        return *this;
    }
};

std::string freshFolder(const std::string& name) {
    // The process id keeps test processes running side by side apart. Emptying the folder matters
    // as much: anything left in it would be read as saved progress and the game would not make a
    // first start.
    auto dir = std::filesystem::temp_directory_path() / ("tk-embed-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// One game on a 4:3 screen of 1024 x 768 pixels (a pixel is a point; y runs down).
class HostedGame {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    // The configuration points at the table_ member rather than at a temporary, so the table lives
    // as long as the game. The host is borrowed; the tests declare it before the game so that it
    // is destroyed after it.
    HostedGame(const std::string& dataDir, RecordingHost& host) : table_(host.table()) {
        tk_config config{};
        config.data_dir = dataDir.c_str();
        config.assets_dir = TK_ASSETS_DIR;
        config.screen_width = kWidth;
        config.screen_height = kHeight;
        config.seed = 5;
        config.host = &table_;
        char error[256] = "";
        game_ = tk_create(&config, error, sizeof error);
        // An ASSERT cannot be used in a constructor because it returns from the function. After a
        // failed creation game_ stays null, which the entry calls used by the tests accept.
        EXPECT_NE(game_, nullptr) << error;
    }
    ~HostedGame() { tk_destroy(game_); }
    // A copy would destroy the same handle twice.
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    tk_game* handle() { return game_; }
    // Ends the game before the object goes (its destructor then destroys a stale handle).
    void destroy() { tk_destroy(game_); }
    std::string scene() const {
        std::string name(tk_scene_name(game_, nullptr, 0), '\0');
        tk_scene_name(game_, name.data(), name.size());
        return name;
    }
    void seconds(float s) {
        for (long i = std::lround(s / kFrame); i > 0; --i) tk_frame(game_, kFrame);
    }
    bool until(const std::string& name, float limit) {
        for (float t = 0; t <= limit; t += kFrame) {
            if (scene() == name) return true;
            tk_frame(game_, kFrame);
        }
        return scene() == name;
    }
    // A tap at a point of the design area (origin bottom-left).
    void tap(float x, float y) {
        tk_touch(game_, TK_TOUCH_DOWN, x, float(kHeight) - y);
        tk_frame(game_, kFrame);
        tk_touch(game_, TK_TOUCH_UP, x, float(kHeight) - y);
        tk_frame(game_, kFrame);
    }
    std::vector<uint8_t> picture(int width = kWidth, int height = kHeight) {
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        EXPECT_EQ(tk_draw(game_, rgba.data(), width, height, width * 4), 1);
        return rgba;
    }
    int saved(const char* key) { return tk_saved_int(game_, key); }

    // First start: the language choice, English, the opening, the menu.
    void firstStartToTheMenu() {
        ASSERT_TRUE(until("SceneBahasa", 10));
        seconds(1.5f);
        tap(512, 190);  // English
        ASSERT_TRUE(until("SceneMenu", 15));
    }
    // The menu's star, its video, the host's success: one more star.
    void starFromAVideo() {
        seconds(2);
        tap(964, 708);  // the star button
        seconds(0.6f);
        tap(662, 200);  // watch the video
        seconds(1);
        tk_video_success(game_);
        seconds(2.5f);
    }
    // Play, the roster, the first card that answers, its history card, its treatment.
    std::string intoATreatment() {
        tap(461, 218);  // play, alone in its panel (no store server)
        EXPECT_TRUE(until("SceneDaftarPasien", 3));
        seconds(2.5f);
        const float cards[][2] = {{227, 405}, {505, 405}, {797, 405}, {227, 195}, {505, 195}, {797, 195}};
        for (const auto& c : cards) {
            tap(c[0], c[1]);
            if (until("SceneRiwayatPasien", 0.3f)) break;
        }
        EXPECT_EQ(scene(), "SceneRiwayatPasien");
        for (float t = 0; t < 6 && (scene() == "SceneRiwayatPasien" || scene().empty()); t += kFrame)
            tk_frame(game_, kFrame);
        return scene();
    }

private:
    tk_host table_;
    tk_game* game_ = nullptr;
};

bool haveAssets() { return std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/tpack/SceneSplash.plist"); }

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the test running. TK_ASSETS_DIR must be a string literal, as it is joined to the
// message.
#define REQUIRE_ASSETS() \
    if (!haveAssets()) GTEST_SKIP() << "no asset tree at " TK_ASSETS_DIR

const std::vector<std::string> kTreatments = {"SceneRabunRingan1HalamanUtama", "SceneRabunBerat1HalamanUtama",
                                              "SceneIritasi1HalamanUtama",     "Belek1HalamanUtama",
                                              "SceneJuling1HalamanUtama",      "ScenemataMalas1HalamanUtama"};

TEST(EmbeddedGame, RecreatedInTheSameProcessStartsFromTheSavedProgressOnly) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("recreate");
    std::vector<uint8_t> rosterBefore;
    {
        RecordingHost host;
        HostedGame first(dir, host);
        first.firstStartToTheMenu();
        first.starFromAVideo();
        EXPECT_EQ(first.saved("UserXP"), 1);
        const std::string treatment = first.intoATreatment();
        EXPECT_NE(std::find(kTreatments.begin(), kTreatments.end(), treatment), kTreatments.end()) << treatment;
        first.seconds(1);
    }  // the activity goes away in the middle of the treatment
    for (int run = 0; run < 2; ++run) {
        RecordingHost host;
        HostedGame again(dir, host);
        ASSERT_GE(host.calls.size(), 3u);
        EXPECT_EQ(host.calls[0], "getDeviceCapabilityCode");
        EXPECT_EQ(host.calls[1], "getPackageName");
        EXPECT_EQ(host.calls[2], "logScreen SceneSplash");
        ASSERT_TRUE(again.until("SceneMenu", 25)) << again.scene();
        EXPECT_FALSE(host.asked("logScreen SceneBahasa"));  // the language was chosen before
        EXPECT_EQ(again.saved("UserXP"), 1);
        EXPECT_EQ(again.saved("LANGUAGE"), 1);
        again.seconds(2);
        again.tap(461, 218);
        ASSERT_TRUE(again.until("SceneDaftarPasien", 3));
        again.seconds(2.5f);
        // The day's patients come from the store, the rest starts anew: the roster looks the same
        // in both games that follow the first.
        auto roster = again.picture();
        if (run == 0) rosterBefore = roster;
        else EXPECT_TRUE(roster == rosterBefore) << "the roster differs between two recreated games";
    }
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, AGameAfterALowDeviceOneLooksAsIfTheProcessWereNew) {
    REQUIRE_ASSETS();
    // Plays one whole game in an emptied folder and returns its language screen. The low-device
    // game alone plays on to earn a star, giving it more state that could leak into the next.
    // EXPECT is used because a lambda that returns a value cannot hold an ASSERT.
    auto languageChoice = [](int capability, std::vector<std::string>* screens) {
        const std::string dir = freshFolder("fresh-" + std::to_string(capability));
        RecordingHost host;
        host.capability = capability;
        std::vector<uint8_t> shown;
        {
            HostedGame game(dir, host);
            EXPECT_TRUE(game.until("SceneBahasa", 10));
            game.seconds(1.5f);
            shown = game.picture();
            if (capability == 1) {
                game.tap(512, 190);
                EXPECT_TRUE(game.until("SceneMenu", 15));
                game.starFromAVideo();
            }
        }
        if (screens) *screens = host.calls;
        std::filesystem::remove_all(dir);
        return shown;
    };
    // The order is the test: a reference picture, then the low-device game, then the reference
    // setup again in the same process.
    const auto normal = languageChoice(0, nullptr);
    languageChoice(1, nullptr);  // half-size art, a star earned in another folder
    std::vector<std::string> calls;
    const auto again = languageChoice(0, &calls);
    EXPECT_TRUE(again == normal) << "the language choice differs after a low-end device's game";
    EXPECT_NE(std::find(calls.begin(), calls.end(), "logScreen SceneBahasa"), calls.end());
}

TEST(EmbeddedGame, AnOutputOfAnotherShapeIsLetterboxedAndTouchesFollowIt) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("letterbox");
    RecordingHost host;
    HostedGame game(dir, host);
    ASSERT_TRUE(game.until("SceneBahasa", 10));
    game.seconds(1.5f);
    // A square output 800 x 800: the 4:3 picture 800 x 600 between bars of 100 rows.
    const auto square = game.picture(800, 800);
    auto pixel = [&](int x, int y) { return &square[(size_t(y) * 800 + size_t(x)) * 4]; };
    // Rows 99 and 700 are the innermost rows of the two bars, so a picture placed one row off
    // would show here.
    for (int y : {0, 99, 700, 799}) EXPECT_EQ(pixel(400, y)[0] + pixel(400, y)[1] + pixel(400, y)[2], 0) << y;
    EXPECT_GT(pixel(400, 400)[0] + pixel(400, 400)[1] + pixel(400, 400)[2], 0);  // the white background
    tk_set_screen_size(game.handle(), 800, 800);
    // The English button, scaled into the square.
    EXPECT_EQ(game.saved("LANGUAGE"), 0);
    // This gives x = 400 and y = 100 + 578 * 0.78125 = 551.56, the bar's height plus the scaled
    // distance from the top.
    const float x = 512 * 800.0f / 1024, y = 100 + (768 - 190) * 600.0f / 768;
    tk_touch(game.handle(), TK_TOUCH_DOWN, x, y);
    tk_frame(game.handle(), kFrame);
    tk_touch(game.handle(), TK_TOUCH_UP, x, y);
    ASSERT_TRUE(game.until("SceneLoading", 2));
    EXPECT_EQ(game.saved("LANGUAGE"), 1);
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, ANewGameReplacesTheOldOneWhoseHandleThenDoesNothing) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("replace");
    RecordingHost host;
    HostedGame old(dir, host);
    old.seconds(0.5f);
    EXPECT_EQ(old.scene(), "SceneSplash");
    {
        RecordingHost other;
        // Creating this game ends the old one, although the old handle has not been destroyed.
        // That handle must stay usable until its own tk_destroy, which runs after this block.
        HostedGame replacing(dir, other);
        EXPECT_EQ(old.scene(), "");
        old.seconds(0.5f);
        tk_video_success(old.handle());
        tk_touch(old.handle(), TK_TOUCH_DOWN, 10, 10);
        // The buffer fits 4 x 4 pixels at 16 bytes a row, so the refusal can come only from the
        // handle.
        EXPECT_EQ(tk_draw(old.handle(), std::vector<uint8_t>(64).data(), 4, 4, 16), 0);
        EXPECT_TRUE(replacing.until("SceneBahasa", 10));
    }
    std::filesystem::remove_all(dir);
}

// Answers from several threads at once, as video SDKs give them.
class AnswerFlood {
public:
    AnswerFlood(tk_game* game, int threads, int each) {
        for (int t = 0; t < threads; ++t) {
            threads_.emplace_back([this, game, t, each] {
                while (!go_) std::this_thread::yield();
                for (int i = 0; each < 0 ? !stop_ : i < each; ++i) {
                    if ((i + t) % 2) tk_video_success(game);
                    else tk_video_canceled(game);
                }
            });
        }
        go_ = true;
    }
    ~AnswerFlood() { join(); }
    AnswerFlood(const AnswerFlood&) = delete;
    AnswerFlood& operator=(const AnswerFlood&) = delete;
    void join() {
        stop_ = true;
        for (auto& t : threads_) t.join();
        threads_.clear();
    }

private:
    std::atomic<bool> go_{false}, stop_{false};
    std::vector<std::thread> threads_;
};

size_t countIn(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    size_t n = 0;
    for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
    return n;
}

TEST(EmbeddedGame, LateVideoAnswersFromManyThreadsAndASecondDestroyTouchNothing) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("late");
    RecordingHost host;
    HostedGame game(dir, host);
    game.seconds(0.2f);
    {
        AnswerFlood during(game.handle(), 8, -1);  // until joined: before, during and after the end
        game.seconds(0.2f);
        game.destroy();
        EXPECT_EQ(game.scene(), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    AnswerFlood(game.handle(), 4, 1000).join();
    game.destroy();  // a second time; the destructor makes it three
    tk_frame(game.handle(), kFrame);
    EXPECT_EQ(tk_saved_int(game.handle(), "UserXP"), 0);
    EXPECT_EQ(tk_exit_requested(game.handle()), 0);
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, AFloodOfVideoAnswersIsOneDeliveryAtTheNextFrame) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("flood");
    RecordingHost host;
    HostedGame game(dir, host);
    game.seconds(0.2f);  // the splash: no screen takes an answer, each delivered one is logged
    const std::string log = dir + "/log.txt";
    const auto delivered = [&] { return countIn(log, "video success ignored") + countIn(log, "video cancel ignored"); };
    EXPECT_EQ(delivered(), 0u);
    AnswerFlood(game.handle(), 16, 2000).join();
    EXPECT_EQ(delivered(), 0u);  // held until the frame
    tk_frame(game.handle(), kFrame);
    EXPECT_EQ(delivered(), 1u);
    game.seconds(0.1f);
    EXPECT_EQ(delivered(), 1u);
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, FrameStepsAreBounded) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("steps");
    RecordingHost host;
    HostedGame game(dir, host);
    // The logo plays for more than 4 s before the language choice: 40 steps of at most 0.1 s
    // each, whatever the host claims, keep it on the splash; each returns at once.
    const float steps[] = {1e9f, INFINITY, -INFINITY, std::nanf(""), -1, 3600};
    for (int round = 0; round < 6; ++round)
        for (float dt : steps) {
            tk_frame(game.handle(), dt);
            ASSERT_EQ(game.scene(), "SceneSplash") << dt;
        }
    EXPECT_TRUE(game.until("SceneBahasa", 10));
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, OutputSizesAreCappedAsOnTheDesktopAndPortraitIsLetterboxed) {
    REQUIRE_ASSETS();
    const std::string dir = freshFolder("sizes");
    struct Case {
        int width, height;
        bool starts;
    };
    const Case cases[] = {{16384, 16384, false}, {7681, 4320, false}, {7680, 4321, false},
                          {7680, 4320, true},    {600, 800, true},    {1080, 2400, true}};
    for (const Case& c : cases) {
        tk_config config{};
        config.data_dir = dir.c_str();
        config.assets_dir = TK_ASSETS_DIR;
        config.screen_width = c.width;
        config.screen_height = c.height;
        char error[256] = "";
        tk_game* game = tk_create(&config, error, sizeof error);
        EXPECT_EQ(game != nullptr, c.starts) << c.width << "x" << c.height << ": " << error;
        if (!c.starts) {
            EXPECT_NE(std::string(error).find("7680x4320"), std::string::npos) << error;
        }
        tk_destroy(game);
    }
    RecordingHost host;
    HostedGame game(dir, host);
    tk_set_screen_size(game.handle(), 16384, 16384);  // ignored
    std::vector<uint8_t> big(size_t(64) * 64 * 4);
    EXPECT_EQ(tk_draw(game.handle(), big.data(), 16384, 16384, 16384 * 4), 0);
    // A portrait phone: the whole 4:3 design area, 600 x 450, between bars of 175 rows.
    tk_config config{};
    config.data_dir = dir.c_str();
    config.assets_dir = TK_ASSETS_DIR;
    config.screen_width = 600;
    config.screen_height = 800;
    tk_game* portrait = tk_create(&config, nullptr, 0);
    ASSERT_NE(portrait, nullptr);
    for (int i = 0; i < 60 * 12; ++i) tk_frame(portrait, kFrame);
    std::vector<uint8_t> shown(size_t(600) * 800 * 4);
    ASSERT_EQ(tk_draw(portrait, shown.data(), 600, 800, 600 * 4), 1);
    auto lit = [&](int x, int y) {
        const uint8_t* p = &shown[(size_t(y) * 600 + size_t(x)) * 4];
        return p[0] + p[1] + p[2] > 0;
    };
    for (int y : {0, 174, 626, 799}) EXPECT_FALSE(lit(300, y)) << y;
    for (int y : {180, 400, 620}) EXPECT_TRUE(lit(300, y)) << y;
    // The design area's edges are on the picture: its left and right columns are drawn.
    EXPECT_TRUE(lit(2, 400));
    EXPECT_TRUE(lit(597, 400));
    tk_destroy(portrait);
    std::filesystem::remove_all(dir);
}

TEST(EmbeddedGame, BadInputIsRefusedWithAReason) {
    const std::string dir = freshFolder("bad");
    struct Case {
        const char* data;
        const char* assets;
        int width, height;
        const char* why;  // part of the reason given
    };
    const Case cases[] = {
        {nullptr, TK_ASSETS_DIR, 1024, 768, "data folder"},
        {dir.c_str(), "", 1024, 768, "asset folder"},
        {dir.c_str(), TK_ASSETS_DIR, 0, 768, "screen size"},
        {dir.c_str(), TK_ASSETS_DIR, 1024, -5, "screen size"},
        {dir.c_str(), "/nonexistent/assets", 1024, 768, "does not exist"},
    };
    for (const Case& c : cases) {
        // One field is bad in each case, so the reason must name that field. This part also runs
        // without an asset tree, so a bad screen size has to be reported even when the asset
        // folder is missing.
        tk_config config{};
        config.data_dir = c.data;
        config.assets_dir = c.assets;
        config.screen_width = c.width;
        config.screen_height = c.height;
        char error[256] = "";
        EXPECT_EQ(tk_create(&config, error, sizeof error), nullptr) << c.why;
        EXPECT_NE(std::string(error).find(c.why), std::string::npos) << error;
    }
    EXPECT_EQ(tk_create(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(tk_header_check_as_c(), 1);  // from C: a configuration without folders is refused
    // Calls on no game do nothing.
    tk_frame(nullptr, kFrame);
    tk_touch(nullptr, TK_TOUCH_DOWN, 1, 1);
    tk_video_canceled(nullptr);
    tk_destroy(nullptr);
    EXPECT_EQ(tk_scene_name(nullptr, nullptr, 0), 0u);
    if (haveAssets()) {
        RecordingHost host;
        HostedGame game(dir, host);
        // A NaN added to a clock would stay there for good. Reaching SceneBahasa at the end shows
        // that none of these calls stopped the game.
        tk_frame(game.handle(), std::nanf(""));
        tk_frame(game.handle(), -1);
        tk_touch(game.handle(), 42, 1, 1);
        tk_accelerometer(game.handle(), std::nan(""), 0, 0);
        EXPECT_EQ(tk_draw(game.handle(), nullptr, 10, 10, 40), 0);
        std::vector<uint8_t> small(16);
        // Two pixels need 8 bytes a row; the buffer itself would be large enough for that.
        EXPECT_EQ(tk_draw(game.handle(), small.data(), 2, 2, 4), 0);  // stride shorter than a row
        EXPECT_TRUE(game.until("SceneBahasa", 10));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
