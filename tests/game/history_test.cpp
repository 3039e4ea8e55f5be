// The history card played headless: the complaint draw from the roster and its repeat on Replay,
// the visit reset, the card and pack by language, the spoken complaint and the hand-over once it
// is said (at least 2 s), and the back key.
#include <gtest/gtest.h>

#include "clinic_fixture.h"
#include "lantern/audio.h"
#include "lantern/frame_cache.h"
#include "persist/GameStore.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/clinic/TreatmentRoutes.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

using clinictest::ClinicWorld;

// Opens the history card for a chosen patient and follows it to the treatment or back to the
// roster. The patient and the scene come from are set in globals before the card is made, and they
// decide whether it draws a new complaint or keeps CustomVar::lastRandom. Tests that need a known
// complaint therefore set lastRandom and open the card as not coming from the roster. Timing is
// checked against the card's own holdSeconds, a little before and a little after it runs out.
SceneRiwayatPasien* openCard(ClinicWorld& w, int patient, bool fromRoster) {
    CustomVar::IdPelanggan = patient;
    ZuvoGUI::LASTSCENE = fromRoster ? SceneRiwayatPasien::kFromRoster : SceneRiwayatPasien::kLeftHistory;
    w.run(SceneRiwayatPasien::scene());
    return w.main<SceneRiwayatPasien>();
}

TEST(SceneRiwayatPasienTest, SamePatientTwiceFromTheRosterGetsTwoComplaints) {
    REQUIRE_ASSET_TREE();
    // Twenty seeds with five repeat visits give 100 pairs of successive draws. A plain draw from
    // six would repeat about one time in six, so a missing exclusion could hardly slip through.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        ClinicWorld w({1024, 768}, seed);
        int previous = openCard(w, 3, true)->complaint();
        EXPECT_GE(previous, 1);
        EXPECT_LE(previous, 6);
        EXPECT_EQ(CustomVar::lastRandom, previous);
        for (int visit = 0; visit < 5; ++visit) {
            int c = openCard(w, 3, true)->complaint();
            EXPECT_NE(c, previous) << "seed " << seed;
            EXPECT_EQ(CustomVar::lastRandom, c);
            previous = c;
        }
    }
}

TEST(SceneRiwayatPasienTest, NotFromTheRosterTheComplaintStays) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    CustomVar::lastRandom = 4;
    for (int visit = 0; visit < 3; ++visit) EXPECT_EQ(openCard(w, 2, false)->complaint(), 4);
    // Before any draw there is nothing to keep: a complaint is drawn.
    CustomVar::lastRandom = 0;
    // Zero stands for no draw yet, so the card must draw even though it was not opened from the
    // roster, and store the result for a later replay.
    int c = openCard(w, 2, false)->complaint();
    EXPECT_GE(c, 1);
    EXPECT_EQ(CustomVar::lastRandom, c);
}

TEST(SceneRiwayatPasienTest, ResetsTheTreatmentVisit) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    // Every field starts at a value other than the one expected afterwards, so a field the card
    // forgets to reset fails its check. This must follow the World, whose constructor resets
    // CustomVar.
    CustomVar::ItemDone = {1, 1, 1, 1, 1};
    CustomVar::fromPilihFrame = 1;
    CustomVar::indexFrame = 3;
    CustomVar::scalePupilKanan = 1.0f;
    CustomVar::scalePupilKiri = 1.03f;
    CustomVar::fromMenu = 1;
    openCard(w, 1, true);
    EXPECT_EQ(CustomVar::ItemDone, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(CustomVar::fromPilihFrame, 0);
    EXPECT_EQ(CustomVar::indexFrame, -1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1.15f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1.15f);
    EXPECT_EQ(CustomVar::fromMenu, 0);
}

TEST(SceneRiwayatPasienTest, CardAndPackFollowTheLanguage) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        for (int patient : {1, 6}) {
            ClinicWorld w;
            GlobalVar::language = language;
            CustomVar::lastRandom = 5;
            auto* card = openCard(w, patient, false);
            // Complaint 5 is fixed through lastRandom, so the name is known in advance: patient 6
            // in English gives SceneRiwayatPasien/EN_Id6Riwayat5.png.
            const std::string image = SceneRiwayatPasien::cardImage(patient, 5, language);
            EXPECT_EQ(image, std::string("SceneRiwayatPasien/") + (language ? "EN_" : "") + "Id" +
                                 std::to_string(patient) + "Riwayat5.png");
            EXPECT_EQ(card->card()->imageName(), image);
            EXPECT_TRUE(lantern::FrameCache::shared().hasFrame(image));
            // The card slides up 500 from below into its place.
            EXPECT_LT(card->card()->position().y, 0);
            w.seconds(0.55f);
            EXPECT_EQ(card->card()->position(), GlobalVar::design(512, 317.5f));
            // Leaving unloads the pack again.
            w.seconds(card->holdSeconds() - 0.5f);
            EXPECT_FALSE(lantern::FrameCache::shared().hasFrame(image));
        }
    }
}

TEST(SceneRiwayatPasienTest, CardIsReadOutThenTheTreatmentOpens) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        for (int complaint = 1; complaint <= 6; ++complaint) {
            SCOPED_TRACE("complaint " + std::to_string(complaint) + (language ? " in English" : " in Indonesian"));
            ClinicWorld w;
            GlobalVar::language = language;
            CustomVar::lastRandom = complaint;
            auto* card = openCard(w, 4, false);
            EXPECT_FALSE(card->isFrozen());  // the back key works at once
            const std::string line =
                std::string(language ? "sfx/voices_en" : "sfx/voices_id") + "/riwayat4_" + std::to_string(complaint);
            EXPECT_TRUE(w.played(line));
            // The recorded effect names carry no extension, so it is put back to measure the sound
            // file itself.
            const float spoken = float(lantern::soundSeconds(line + ".ogg"));
            EXPECT_GT(spoken, 1.0f) << "the line exists and says something";
            const float hold = card->holdSeconds();
            EXPECT_GE(hold, SceneRiwayatPasien::kCardSeconds);
            EXPECT_GT(hold, spoken) << "the card outlasts its line";
            w.seconds(hold - 0.05f);
            EXPECT_EQ(w.sceneName(), "SceneRiwayatPasien");
            // Goes from 0.05 s before the end of the hold to 0.05 s after it. The fade lasts 0.25
            // s, so the running scene is still the transition and its style and length can be
            // read.
            w.seconds(0.1f);
            EXPECT_EQ(ZuvoGUI::LASTSCENE, SceneRiwayatPasien::kLeftHistory);
            auto* fade = dynamic_cast<lantern::TransitionScene*>(w.stage().runningScene());
            ASSERT_NE(fade, nullptr);
            EXPECT_EQ(fade->transition().style, lantern::Transition::Style::Fade);
            EXPECT_FLOAT_EQ(fade->transition().duration, 0.25f);
            w.seconds(0.3f);
            // Builds a second copy of the treatment scene just to learn the class name of its main
            // layer. The local variable keeps that scene alive while the plain pointer to its
            // child is in use.
            auto expectedScene = sceneForComplaint(complaint);
            lantern::Node* expected = expectedScene->childByTag(1);
            EXPECT_EQ(w.sceneName(), expected->typeName());
        }
    }
}

TEST(SceneRiwayatPasienTest, WithEffectsSwitchedOffTheCardStaysItsTwoSeconds) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    // Switched off before the card opens, so that no line is played and the hold falls back to the
    // minimum instead of following the length of the speech.
    GameStore::get().setBool(ZuvoAudio::kEffectSwitch, false);
    CustomVar::lastRandom = 3;
    auto* card = openCard(w, 1, false);
    EXPECT_FLOAT_EQ(card->holdSeconds(), SceneRiwayatPasien::kCardSeconds);
    EXPECT_TRUE(w.effects().empty());
    w.seconds(1.95f);
    EXPECT_EQ(w.sceneName(), "SceneRiwayatPasien");
    // Brings the total to 2.35 s, past the 2 s hold and the 0.25 s fade after it.
    w.seconds(0.4f);
    EXPECT_NE(w.sceneName(), "SceneRiwayatPasien");
}

TEST(SceneRiwayatPasienTest, BackAfterASecondReturnsToTheRosterAndNothingElse) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    openCard(w, 2, true);
    // One second is less than the shortest hold, so the card's own hand-over is still to come when
    // back is pressed.
    w.seconds(1);
    w.back();
    EXPECT_TRUE(w.played("sfx/touch"));
    // back() advances a single frame, too short for a fade, so the roster must already be in
    // place.
    EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");  // no transition
    EXPECT_EQ(ZuvoGUI::LASTSCENE, SceneRiwayatPasien::kLeftHistory);
    // Waits on so that a hand-over left behind by the card and falling due in this time would show
    // as a change of scene.
    w.seconds(3);
    EXPECT_EQ(w.sceneName(), "SceneDaftarPasien");
}

}  // namespace
