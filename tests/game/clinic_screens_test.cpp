// Every clinic screen builds headless and plays through without a missing image, sound or font,
// at both resolutions and in both languages.
#include <gtest/gtest.h>

#include "clinic_fixture.h"
#include "lantern/assets_report.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/front/ZuvoGUI.h"
#include "test_treatment.h"

namespace {

// Loads (or drops) every numbered pack of one resolution folder.
void numberedPacks(const std::string& folder, bool load) {
    for (int i = 0;; ++i) {
        std::string base = folder + "/TarvoKlinik-" + std::to_string(i);
        if (!std::filesystem::exists(std::string(TK_ASSETS_DIR) + "/" + base + ".plist")) break;
        if (load) lantern::FrameCache::shared().addPack(base + ".plist", base + ".png");
        else lantern::FrameCache::shared().removePack(base + ".plist");
    }
}

TEST(ClinicScreensTest, EveryScreenBuildsWithoutMissingAssets) {
    REQUIRE_ASSET_TREE();
    for (bool low : {false, true}) {
        for (int language : {0, 1}) {
            clinictest::ClinicWorld w;
            if (low) {
                CustomVar::pathScale = "_scaled";
                GlobalVar::isLowDevice = true;
                w.stage().setContentScaleFactor(0.5f);
                numberedPacks("tpack", false);  // only the half-resolution frames are there
                numberedPacks("tpack_scaled", true);
            }
            GlobalVar::language = language;
            lantern::clearMissingAssets();
            // A new day, then the restored one, a card of every patient, the frame to its result.
            w.run(SceneDaftarPasien::scene());
            w.seconds(2.5f);
            w.run(SceneDaftarPasien::scene());
            w.seconds(2);
            for (int p = 1; p <= 6; ++p) {
                CustomVar::IdPelanggan = p;
                ZuvoGUI::LASTSCENE = SceneRiwayatPasien::kFromRoster;
                w.run(SceneRiwayatPasien::scene());
                w.seconds(1);
            }
            CustomVar::IdPelanggan = 2;
            CustomVar::fromMenu = 0;
            w.run(TestTreatment::scene());
            w.seconds(4.5f);
            auto* t = w.main<TestTreatment>();
            ASSERT_NE(t, nullptr);
            t->finishStep(0);
            t->finishStep(1);
            w.seconds(6);
            for (const auto& m : lantern::missingAssets()) {
                ADD_FAILURE() << m.kind << " " << m.name << " (low " << low << ", language " << language << ")";
            }
            w.stage().setContentScaleFactor(1);
            if (low) {
                numberedPacks("tpack_scaled", false);
                numberedPacks("tpack", true);  // as the other tests expect the cache
            }
        }
    }
}

}  // namespace
