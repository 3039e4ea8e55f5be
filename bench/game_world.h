// The headless game world the scene benchmarks run in: the asset tree, a writable folder of
// their own, a recording sound engine, the protected store and a current stage with every pack.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/frame_cache.h"
#include "lantern/node.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "lantern/stage.h"
#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"
#include "scenes/treatments/shared/Torch.h"

namespace bench {

// Where a finger holds the torch so that its light, centred between the eyes, reaches both.
inline lantern::Vec2 torchOverBothEyes(const lantern::Node* eyeA, const lantern::Node* eyeB) {
    const lantern::Vec2 between = (eyeA->worldBoundingBox().center() + eyeB->worldBoundingBox().center()) * 0.5f;
    return between - Torch::lightSquare({0, 0}).center();
}

inline bool haveAssets(const std::string& probe = "tpack/TarvoKlinik-0.plist") {
    return std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/" + probe);
}

// Points the engine at the generated assets and at `dir` for writing, with sounds only recorded.
inline void useAssetsAndFolder(const std::string& dir) {
    std::filesystem::create_directories(dir);
    lantern::files::setSearchPaths({TK_ASSETS_DIR});
    lantern::files::setWritablePath(dir);
    lantern::SoundEngine::setShared(lantern::createRecordingSoundEngine());
}

// Everything a screen needs without the launch: the shared state reset, every texture pack in the
// frame cache. The folder is per process and removed again, so parallel runs never share a store.
struct GameWorld {
    std::string dir;
    std::unique_ptr<lantern::Store> store;
    lantern::Stage stage{{1024, 768}};

    explicit GameWorld(const std::string& name)
        : dir((std::filesystem::temp_directory_path() / ("tk-bench-" + name + "-" + std::to_string(::getpid())))
                  .string() +
              "/") {
        useAssetsAndFolder(dir);
        store = std::make_unique<lantern::Store>(dir + "store.dat");
        GameStore::use(store.get());
        ZuvoUserData::setKeyText("kunci-tolok-ukur-yang-cukup-panjang-untuk-semua-nama");
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
        stage.makeCurrent();
        GlobalVar::reset();
        CustomVar::reset();
        GlobalVar::winSize = stage.visibleSize();
        for (int i = 0;; ++i) {
            const std::string base = "tpack/TarvoKlinik-" + std::to_string(i);
            if (!haveAssets(base + ".plist")) break;
            lantern::FrameCache::shared().addPack(base + ".plist", base + ".png");
        }
    }
    ~GameWorld() {
        GameStore::use(nullptr);
        ZuvoUserData::setKeyText("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
};

// A treatment screen's world: a fixed seed, the patient, a visit already under way (no opening
// line), and a software renderer for the runs that also draw.
struct TreatmentWorld : GameWorld {
    static constexpr float kFrame = 1.0f / 60;
    std::unique_ptr<lantern::Renderer> renderer = lantern::createSoftwareRenderer({1024, 768});

    TreatmentWorld(const std::string& name, uint32_t seed, int patient) : GameWorld(name) {
        lantern::random::seed(seed);
        CustomVar::IdPelanggan = patient;
        CustomVar::fromMenu = 1;
    }
    void frame(bool draw) {
        stage.frame(kFrame);
        if (draw) stage.draw(*renderer);
    }
};

// A torch examination's frame with the torch held where its light reaches both eyes, the finger
// wobbling a little; the pupils keep being reset so the tick keeps working.
template <class Examination>
void torchOverBothEyesFrames(benchmark::State& state, TreatmentWorld& w, bool draw) {
    w.stage.runScene(Examination::scene());
    for (int i = 0; i < 40; ++i) w.frame(false);
    auto* exam = dynamic_cast<Examination*>(w.stage.mainLayer());
    w.stage.touchDown(exam->torchIcon()->worldBoundingBox().center());
    w.frame(false);
    const lantern::Vec2 between = torchOverBothEyes(exam->eyeA(), exam->eyeB());
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 7 ? -7 : dx + 1;
        w.stage.touchMove({between.x + dx, between.y});
        CustomVar::scalePupilKiri = CustomVar::scalePupilKanan = 1.15f;
        w.frame(draw);
    }
    w.stage.touchUp({between.x + dx, between.y});
}

}  // namespace bench
