// A whole squint visit played like a child: a patient from the roster, picked again until the
// card says squint, the torch over each eye, the glasses, the two tilts, the return with both
// ticks, the result panel and its three stars, and the patient greyed on the roster.
#include <gtest/gtest.h>

#include "clinic_fixture.h"
#include "core/CustomVar.h"
#include "lantern/sprite.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/treatments/shared/DoneCheer.h"
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#include "scenes/treatments/squint/SceneJuling3TesFokus.h"
#include "treatment_test_support.h"

namespace {

using treatmenttest::tilt;

// Touch phases with the frames between them.
void press(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchDown(at);
    w.stage().frame(gametest::kFrame);
}
void slide(gametest::World& w, lantern::Vec2 to, float hold) {
    w.stage().touchMove(to);
    w.seconds(hold);
}
void release(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchUp(at);
    w.stage().frame(gametest::kFrame);
}

TEST(SquintPlaythrough, FromTheRosterToThreeStarsAndAGreyedCard) {
    REQUIRE_ASSET_TREE();
    clinictest::ClinicWorld w;
    treatmenttest::loadGamePacks();
    const int xpBefore = ZuvoDB::getUserXP();
    w.run(SceneDaftarPasien::scene());
    w.seconds(2.5f);  // the new day's reveal
    auto* roster = w.main<SceneDaftarPasien>();
    ASSERT_NE(roster, nullptr);
    // The first patient of the day, as stored for the row's first slot.
    const int index = ZuvoUserData::LoadIntData("pasien1", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 6);

    // The history card draws the complaint; back from whatever else it opens, and pick again.
    bool squint = false;
    for (int attempt = 0; attempt < 20 && !squint; ++attempt) {
        w.tapNode(w.main<SceneDaftarPasien>()->card(index));
        ASSERT_TRUE(w.until("SceneRiwayatPasien", 2));
        w.seconds(w.main<SceneRiwayatPasien>()->holdSeconds() + 1);
        squint = w.sceneName() == "SceneJuling1HalamanUtama";
        if (!squint) {
            w.seconds(4.5f);  // whatever opened, through its opening
            w.back();
            ASSERT_TRUE(w.until("SceneDaftarPasien", 2)) << w.sceneName();
            w.seconds(2.5f);
        }
    }
    ASSERT_TRUE(squint) << "no squint in 20 draws";
    EXPECT_EQ(CustomVar::IdPelanggan, index + 1);
    w.seconds(4.2f);  // the spoken line
    auto* exam = w.main<SceneJuling1HalamanUtama>();
    ASSERT_FALSE(exam->isFrozen());

    // The torch over eye A, then over eye B, then put back.
    press(w, exam->torchIcon()->worldBoundingBox().center());
    slide(w, treatmenttest::fingerOnEye(exam->eyeA()), 1.8f);
    slide(w, treatmenttest::fingerOnEye(exam->eyeB()), 1.8f);
    release(w, treatmenttest::fingerOnEye(exam->eyeB()));
    EXPECT_TRUE(exam->torchTick()->isVisible());
    EXPECT_EQ(CustomVar::ItemDone[0], 1);

    // The glasses open the focus test.
    w.seconds(0.6f);
    w.tapNode(exam->glasses());
    ASSERT_TRUE(w.until("SceneJuling3TesFokus", 1));
    auto* focus = w.main<SceneJuling3TesFokus>();
    tilt(w, 0, 0.3, 0.15f);  // up a little: onto the left point
    tilt(w, 0, 0, 1.5f);
    EXPECT_FALSE(focus->leftActive());
    EXPECT_TRUE(focus->rightActive());
    tilt(w, 0, -0.3, 0.15f);  // down a little: onto the right point
    tilt(w, 0, 0, 1.5f);
    EXPECT_EQ(CustomVar::ItemDone[1], 1);

    // Back to the examination with both ticks, then the result panel and the stars.
    ASSERT_TRUE(w.until("SceneJuling1HalamanUtama", cheer::kCloseCap));  // once the cheer has been heard
    exam = w.main<SceneJuling1HalamanUtama>();
    EXPECT_TRUE(exam->torchTick()->isVisible());
    EXPECT_TRUE(exam->glassesTick()->isVisible());
    w.seconds(1.5f);
    ASSERT_NE(exam->resultPanel(), nullptr);
    w.seconds(4);
    EXPECT_EQ(ZuvoDB::getUserXP(), xpBefore + 3);
    EXPECT_EQ(CustomVar::patientDone[size_t(index)], 1);

    w.tapNode(exam->resultHomeButton());
    ASSERT_TRUE(w.until("SceneDaftarPasien", 1));
    w.seconds(2.5f);
    EXPECT_EQ(w.main<SceneDaftarPasien>()->card(index)->color(), SceneDaftarPasien::kFinishedTint);
}

}  // namespace
