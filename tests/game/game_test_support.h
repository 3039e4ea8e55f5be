// Helpers for the game's tests: a headless world (stage, recording sound, a store and writable
// folder of its own, the generated asset tree, a scripted host) advanced on the virtual clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/frame_cache.h"
#include "lantern/stage.h"
#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"

namespace gametest {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr const char* kTestKey = "kunci-uji-yang-cukup-panjang-untuk-semua-nama-dan-nilai-permainan";

inline bool haveAssetTree() { return std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/tpack/SceneSplash.plist"); }

// Skips the test (from its body or SetUp) when the generated asset tree is not there.
#define REQUIRE_ASSET_TREE() \
    if (!gametest::haveAssetTree()) GTEST_SKIP() << "no asset tree at " TK_ASSETS_DIR

// The splash's full-resolution numbered packs, into the shared frame cache (which outlives a
// World, so a test that needs them loads them itself).
inline void loadNumberedPacks() {
    for (int i = 0;; ++i) {
        const std::string base = "tpack/TarvoKlinik-" + std::to_string(i);
        if (!std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/" + base + ".plist")) break;
        lantern::FrameCache::shared().addPack(base + ".plist", base + ".png");
    }
}

// A host whose answers a test sets, and which remembers what the game asked of it.
class FakeHost : public HostBridge {
public:
    int capability = 0;
    bool internet = true;
    bool videoReady = true;
    std::vector<std::string> screens;
    std::vector<int> videosShown;
    int exits = 0;
    CalendarDate date{1, 5, 2026};
    std::string fallbackKey;

    int deviceCapabilityCode() override { return capability; }
    std::string fallbackKeySetting() override { return fallbackKey; }
    std::string packageName() override { return "test.package"; }
    bool hasInternetAccess() override { return internet; }
    void logScreen(const std::string& name) override { screens.push_back(name); }
    bool isRewardedVideoLoaded(int provider) override { return videoReady && provider == kProviderUnity; }
    void showRewardedVideo(int provider) override { videosShown.push_back(provider); }
    void exitApp() override { ++exits; }
    CalendarDate today() override { return date; }
};

class World {
public:
    explicit World(lantern::Size screen = {1024, 768}) : dir_(makeDir()), store_(dir_ + "store.dat"), stage_(screen) {
        lantern::files::setSearchPaths({TK_ASSETS_DIR});
        lantern::files::setWritablePath(dir_);
        GameStore::use(&store_);
        auto sound = lantern::createRecordingSoundEngine();
        sound_ = sound.get();
        lantern::SoundEngine::setShared(std::move(sound));
        auto host = std::make_unique<FakeHost>();
        host_ = host.get();
        HostBridge::install(std::move(host));
        stage_.makeCurrent();
        GlobalVar::reset();
        CustomVar::reset();
        ZuvoRes::mode = 1;
        GlobalVar::winSize = stage_.visibleSize();
        GlobalVar::relativeSize = {(GlobalVar::winSize.width - 1024) / 2, 0};
        ZuvoUserData::setKeyText(kTestKey);
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
    }
    ~World() {
        HostBridge::install(nullptr);
        GameStore::use(nullptr);
        ZuvoUserData::setKeyText("");
        lantern::SoundEngine::setShared(lantern::createRecordingSoundEngine());
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void seconds(float s) {
        const long n = std::lround(s / kFrame);
        for (long i = 0; i < n; ++i) stage_.frame(kFrame);
    }
    // Advances until the main layer is of that class; false after limit seconds.
    bool until(const std::string& scene, float limit = 30) {
        for (float t = 0; t <= limit; t += kFrame) {
            if (sceneName() == scene) return true;
            stage_.frame(kFrame);
        }
        return sceneName() == scene;
    }
    std::string sceneName() const {
        lantern::Node* main = stage_.mainLayer();
        return main ? main->typeName() : std::string();
    }
    void tap(lantern::Vec2 at) {
        stage_.touchDown(at);
        stage_.frame(kFrame);
        stage_.touchUp(at);
        stage_.frame(kFrame);
    }
    void back() {
        stage_.keyDown(lantern::kKeyBack);
        stage_.keyUp(lantern::kKeyBack);
        stage_.frame(kFrame);
    }
    // Paths of the effects played so far, without ".ogg".
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : sound_->playedEffects()) out.push_back(e.path.substr(0, e.path.size() - 4));
        return out;
    }
    int timesPlayed(const std::string& effect) const {
        auto e = effects();
        return int(std::count(e.begin(), e.end(), effect));
    }
    bool played(const std::string& effect) const { return timesPlayed(effect) > 0; }

    // Every node of the running scene, parents before children.
    void forEachNode(const std::function<void(lantern::Node*)>& fn) {
        std::function<void(lantern::Node*)> visit = [&](lantern::Node* n) {
            fn(n);
            for (const auto& c : n->children()) visit(c.get());
        };
        if (stage_.runningScene()) visit(stage_.runningScene());
    }
    // Centre of the first visible node showing image, or (-1, -1) when none does.
    lantern::Vec2 centreOf(const std::string& image) {
        lantern::Vec2 at{-1, -1};
        forEachNode([&](lantern::Node* n) {
            if (n->imageName() == image && n->isVisibleInTree() && at.x < 0) at = n->worldBoundingBox().center();
        });
        return at;
    }
    // The first node of that name in the running scene, or null.
    lantern::Node* findNamed(const std::string& name) {
        lantern::Node* found = nullptr;
        forEachNode([&](lantern::Node* n) {
            if (!found && n->name() == name) found = n;
        });
        return found;
    }

    lantern::Stage& stage() { return stage_; }
    lantern::RecordingSoundEngine& sound() { return *sound_; }
    lantern::Store& store() { return store_; }
    FakeHost& host() { return *host_; }
    const std::string& dir() const { return dir_; }

private:
    // A fresh folder of its own (a folder named by the process id may be left by a killed run).
    static std::string makeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tk-game-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder in " + pattern);
        return pattern + "/";
    }

    std::string dir_;
    lantern::Store store_;
    lantern::Stage stage_;
    lantern::RecordingSoundEngine* sound_ = nullptr;
    FakeHost* host_ = nullptr;
};

}  // namespace gametest
