// A whole clinic day played like a child: pick each waiting patient on the roster, treat them on
// the frame to the result panel, go Home; finished cards grey, and after the third a new day.
#include <gtest/gtest.h>

#include <set>

#include "clinic_fixture.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "test_treatment.h"

namespace {

using clinictest::ClinicWorld;

lantern::Vec2 slot(int i) {
    auto s = SceneDaftarPasien::kRowSlots[size_t(i)];
    return GlobalVar::design(s.x, s.y);
}

TEST(ClinicDayTest, FinishingGreysEachPatientAndTheThirdStartsANewDay) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w({1920, 1080});
    w.run(SceneDaftarPasien::scene());
    w.seconds(2.1f);
    const std::array<int, 3> day{ZuvoUserData::LoadIntData("pasien1", 0), ZuvoUserData::LoadIntData("pasien2", 0),
                                 ZuvoUserData::LoadIntData("pasien3", 0)};
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(w.sceneName(), "SceneDaftarPasien") << row;
        // Finished cards of the day ignore the tap; the patient of this row takes it.
        for (int before = 0; before < row; ++before) {
            w.tap(slot(before));
            EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
            EXPECT_EQ(w.main<SceneDaftarPasien>()->card(day[size_t(before)])->color(),
                      SceneDaftarPasien::kFinishedTint);
        }
        w.tap(slot(row));
        ASSERT_TRUE(w.until("SceneRiwayatPasien", 1));
        EXPECT_EQ(CustomVar::IdPelanggan, day[size_t(row)] + 1);
        // The card's treatment is stood in for by the minimal one on the frame.
        w.run(TestTreatment::scene());
        w.seconds(4.1f);
        auto* t = w.main<TestTreatment>();
        t->finishStep(0);
        t->finishStep(1);
        w.seconds(3.5f);
        EXPECT_EQ(ZuvoUserData::LoadIntData("done" + std::to_string(day[size_t(row)]), 0), 1);
        w.tapNode(t->resultHomeButton());
        ASSERT_TRUE(w.until("SceneDaftarPasien", 1));
        w.seconds(1.6f);
    }
    // The third finished closes the day: a new one was chosen on the way back.
    std::set<int> waiting;
    for (int i = 0; i < 6; ++i) {
        if (CustomVar::patientDone[size_t(i)] == 0) waiting.insert(i);
    }
    EXPECT_EQ(waiting.size(), 3u);
    EXPECT_TRUE(ZuvoUserData::LoadBoolData("generated", false));
    const std::set<int> stored{ZuvoUserData::LoadIntData("pasien1", -1), ZuvoUserData::LoadIntData("pasien2", -1),
                               ZuvoUserData::LoadIntData("pasien3", -1)};
    EXPECT_EQ(stored, waiting);
}

}  // namespace
