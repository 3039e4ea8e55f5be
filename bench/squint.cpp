// Cost of one frame of the squint screens, update and off-screen drawing: the examination with
// the torch held over both eyes (the pupil tick narrowing them), and the focus test with a tilt
// sample every frame while its snap sparkle burns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/frame_cache.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool haveAssets() { return std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/tpack/TarvoKlinik-0.plist"); }

struct World {
    std::string dir = (std::filesystem::temp_directory_path() / ("tk-bench-squint-" + std::to_string(::getpid()))).string() + "/";
    std::unique_ptr<lantern::Store> store;
    lantern::Stage stage{{1024, 768}};
    std::unique_ptr<lantern::Renderer> renderer = lantern::createSoftwareRenderer({1024, 768});

    World() {
        std::filesystem::create_directories(dir);
        lantern::files::setSearchPaths({TK_ASSETS_DIR});
        lantern::files::setWritablePath(dir);
        store = std::make_unique<lantern::Store>(dir + "store.dat");
        GameStore::use(store.get());
        lantern::SoundEngine::setShared(lantern::createRecordingSoundEngine());
        ZuvoUserData::setKeyText("kunci-tolok-ukur-yang-cukup-panjang-untuk-semua-nama");
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
        stage.makeCurrent();
        GlobalVar::reset();
        CustomVar::reset();
        GlobalVar::winSize = stage.visibleSize();
        for (int i = 0; i < 15; ++i) {
            const std::string base = "tpack/TarvoKlinik-" + std::to_string(i);
            lantern::FrameCache::shared().addPack(base + ".plist", base + ".png");
        }
        lantern::random::seed(5);
        CustomVar::IdPelanggan = 4;
        CustomVar::fromMenu = 1;
    }
    ~World() {
        GameStore::use(nullptr);
        ZuvoUserData::setKeyText("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void frame(bool draw) {
        stage.frame(kFrame);
        if (draw) stage.draw(*renderer);
    }
};

void BM_ExaminationTorchFrame(benchmark::State& state) {
    if (!haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneJuling1HalamanUtama::scene());
    for (int i = 0; i < 40; ++i) w.frame(false);
    auto* exam = dynamic_cast<SceneJuling1HalamanUtama*>(w.stage.mainLayer());
    w.stage.touchDown(exam->torchIcon()->worldBoundingBox().center());
    w.frame(false);
    float x = 725;
    for (auto _ : state) {
        // The finger wobbles over both eyes; the pupils keep being reset so the tick keeps working.
        x = x > 740 ? 725 : x + 1;
        w.stage.touchMove({x, 200});
        CustomVar::scalePupilKiri = CustomVar::scalePupilKanan = 1.15f;
        w.frame(draw);
    }
    w.stage.touchUp({x, 200});
}
BENCHMARK(BM_ExaminationTorchFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_FocusTestTiltFrame(benchmark::State& state) {
    if (!haveAssets()) return state.SkipWithError("no asset tree");
    World w;
    const bool draw = state.range(0) != 0;
    w.stage.runScene(SceneJuling3TesFokus::scene());
    w.frame(false);
    auto* test = dynamic_cast<SceneJuling3TesFokus*>(w.stage.mainLayer());
    int n = 0;
    for (auto _ : state) {
        // Rock the left object across its point; a sparkle every 30 frames keeps particles alive.
        const double ay = (n / 20) % 2 ? -0.2 : 0.2;
        w.stage.acceleration(0, ay, 0);
        if (++n % 30 == 0) test->showParticle();
        w.frame(draw);
        if (!test->leftActive()) {
            state.PauseTiming();
            w.stage.replaceScene(SceneJuling3TesFokus::scene());
            w.frame(false);
            test = dynamic_cast<SceneJuling3TesFokus*>(w.stage.mainLayer());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FocusTestTiltFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
