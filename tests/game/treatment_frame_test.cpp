// The treatment frame on a minimal treatment: figure by the placement tables, the opening line
// once per visit, tool conventions, cleanScreen, the result panel with its mark, stars, voice and
// particles, the Home / Replay / back exits, and the routing table's columns.
#include <gtest/gtest.h>

#include <set>

#include "clinic_fixture.h"
#include "lantern/particles.h"
#include "lantern/transition.h"
#include "persist/ZuvoDB.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/clinic/TreatmentRoutes.h"
#include "scenes/front/ZuvoGUI.h"
#include "test_treatment.h"

namespace {

using clinictest::ClinicWorld;

// Opens the minimal treatment for a patient numbered from 1 and returns its main layer. The
// patient id must be set before the scene is built, since the figure is chosen from it. The caller
// sets CustomVar::fromMenu first: 0 gives the spoken line and a frozen frame, 1 a silent frame
// that is usable from the start.
TestTreatment* open(ClinicWorld& w, int patient, FrameStyle style = {}) {
    CustomVar::IdPelanggan = patient;
    w.run(TestTreatment::scene(style));
    return w.main<TestTreatment>();
}

// Re-entered from a sub-test: no spoken line, usable once the tools have risen.
TestTreatment* reentered(ClinicWorld& w, int patient, FrameStyle style = {}) {
    CustomVar::fromMenu = 1;
    return open(w, patient, style);
}

// Plays the minimal treatment to its result panel.
TestTreatment* finished(ClinicWorld& w, int patient) {
    CustomVar::fromMenu = 1;
    TestTreatment* t = open(w, patient);
    // The tools need to have risen before the steps are finished; 0.6 s covers the rise of the
    // common style.
    w.seconds(0.6f);
    t->finishStep(0);
    // The second step is the last one, and finishing it sets off the chain that leads to the
    // result.
    t->finishStep(1);
    w.seconds(0.55f);  // cheer, cleanScreen, 0.5 s: showResult has just run
    return t;
}

// One row of the opening line table. The voice is the name without its language folder, as
// openingVoice returns it; in play the same line appears under sfx/voices_en or sfx/voices_id.
struct LineCase {
    Treatment treatment;
    int language;
    int patient;
    const char* voice;
};

TEST(TreatmentFrameTest, OpeningLineByTreatmentLanguageAndPatient) {
    // In language 1 the line follows the patient: 2, 4 and 6 get the her form, 1, 3 and 5 the his
    // form. In language 0 the sight treatments share one help line, and Discharge uses the his
    // recording even for patient 6, who is a her in language 1.
    const LineCase cases[] = {
        {Treatment::Squint, 1, 2, "sfx/mengobati_her"},
        {Treatment::Squint, 1, 4, "sfx/mengobati_her"},
        {Treatment::Squint, 1, 6, "sfx/mengobati_her"},
        {Treatment::Squint, 1, 1, "sfx/mengobati_his"},
        {Treatment::LazyEye, 1, 3, "sfx/mengobati_his"},
        {Treatment::Mild, 1, 5, "sfx/mengobati_his"},
        {Treatment::Severe, 0, 2, "sfx/help"},
        {Treatment::Squint, 0, 5, "sfx/help"},
        {Treatment::Discharge, 1, 4, "sfx/irritation_her"},
        {Treatment::Irritation, 1, 3, "sfx/irritation_his"},
        {Treatment::Discharge, 0, 6, "sfx/irritation_his"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(openingVoice(c.treatment, c.language, c.patient), c.voice) << c.patient;
    }
}

TEST(TreatmentFrameTest, SpeaksTheLineOncePerVisitAndWaitsForIt) {
    REQUIRE_ASSET_TREE();
    // Patient 1 covers the his recording and patient 2 the her recording, each in a new world so
    // that no sound carries over.
    for (int patient : {1, 2}) {
        ClinicWorld w;
        GlobalVar::language = 1;
        CustomVar::fromMenu = 0;
        TestTreatment* t = open(w, patient);
        const char* voice = patient == 2 ? "sfx/voices_en/mengobati_her" : "sfx/voices_en/mengobati_his";
        EXPECT_TRUE(w.played(voice));
        // Opening the frame flips the flag from 0 to 1 by itself. The second open below relies on
        // that: the test does not touch the flag again, and still expects silence.
        EXPECT_EQ(CustomVar::fromMenu, 1);
        // The two waits bracket the end of the freeze: still frozen after 3.9 s, free after 4.1 s.
        w.seconds(3.9f);
        EXPECT_TRUE(t->isFrozen());
        w.seconds(0.2f);
        EXPECT_FALSE(t->isFrozen());
        // Re-entered from a sub-test: silent, usable at once.
        w.sound().clearPlayedEffects();
        // The record was emptied just before, so a voice found now could only come from this
        // second opening.
        t = open(w, patient);
        EXPECT_FALSE(w.played(voice));
        EXPECT_FALSE(t->isFrozen());
    }
}

TEST(TreatmentFrameTest, FigureFollowsThePlacementTable) {
    REQUIRE_ASSET_TREE();
    for (int p = 1; p <= 6; ++p) {
        ClinicWorld w;
        CustomVar::fromMenu = 1;
        TestTreatment* t = open(w, p);
        // Patients count from 1 and the tables from 0, hence p - 1 for tables with one entry per
        // patient.
        const PatientPlacement& at = kPatientPlacements[size_t(p - 1)];
        EXPECT_EQ(t->body()->imageName(), CustomVar::Badan[size_t(p - 1)]);
        // Mata holds two names per patient, eye A then eye B: patient 1 has entries 0 and 1,
        // patient 6 has entries 10 and 11.
        EXPECT_EQ(t->eyeA()->imageName(), CustomVar::Mata[size_t(2 * p - 2)]);
        EXPECT_EQ(t->eyeB()->imageName(), CustomVar::Mata[size_t(2 * p - 1)]);
        // The eyes hang on the body, so the table's eye positions are in the body's own
        // coordinates, while the body itself is placed through GlobalVar::design.
        EXPECT_EQ(t->eyeA()->parent(), t->body());
        EXPECT_EQ(t->eyeA()->position(), at.eyeA);
        EXPECT_EQ(t->eyeB()->position(), at.eyeB);
        EXPECT_EQ(t->mouth()->position(), at.mouth);
        EXPECT_EQ(t->eyeA()->localZOrder(), -1);
        EXPECT_FLOAT_EQ(t->body()->scale(), TreatmentFrame::kBodyScale);
        // The opening's height by patient, and every patient but Ali 25 to the right.
        lantern::Vec2 expected =
            GlobalVar::design(458.0f + (p == 1 ? 0.0f : 25.0f), kBodyHeightsExamination[size_t(p - 1)]);
        EXPECT_EQ(t->body()->position(), expected) << p;
        // The background alternates by patient number: odd ones get BG1, even ones BG2.
        EXPECT_EQ(t->background()->imageName(), p % 2 ? "BG1.png" : "BG2.png");
    }
}

TEST(TreatmentFrameTest, CemanisAlwaysHasHerOwnMouths) {
    REQUIRE_ASSET_TREE();
    // Patient 2 has her own set of mouths; her neighbours 1 and 3 show that the common set still
    // serves the others.
    for (int p : {1, 2, 3}) {
        ClinicWorld w;
        CustomVar::fromMenu = 1;
        TestTreatment* t = open(w, p);
        const auto& mouths = p == 2 ? CustomVar::MulutCemanis : CustomVar::Mulut;
        EXPECT_EQ(t->mouth()->imageName(), mouths[1]);  // built in pain
        // The enum value is the index into the mouth table. The frame starts in pain, so InPain is
        // set last, after two other mouths, which makes going back to it a real change.
        for (Mouth m : {Mouth::Smiling, Mouth::Startled, Mouth::InPain}) {
            t->setMouth(m);
            EXPECT_EQ(t->mouth()->imageName(), mouths[size_t(m)]) << p;
        }
    }
}

TEST(TreatmentFrameTest, HomeButtonStaysAtTheScreenEdgeWhileTheRestIsCentred) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
        // Two screen shapes are needed: on a screen with no extra width the margin is 0, and a
        // button at the edge could not be told from one that is centred with the rest.
        ClinicWorld w(screen);
        CustomVar::fromMenu = 1;
        TestTreatment* t = open(w, 1);
        w.seconds(1);
        EXPECT_FLOAT_EQ(t->homeButton()->worldBoundingBox().center().x, 61);
        EXPECT_FLOAT_EQ(t->homeButton()->worldBoundingBox().center().y, 710);
        // Half of the width beyond the 1024 point design. The panel and the body move right by
        // this margin, while the Home button keeps x 61 on both screens.
        const float margin = (GlobalVar::winSize.width - 1024) / 2;
        EXPECT_FLOAT_EQ(t->toolPanel()->worldBoundingBox().center().x, margin + 506);
        EXPECT_FLOAT_EQ(t->body()->position().x, margin + 458);
    }
}

TEST(TreatmentFrameTest, ToolsRiseAndFollowTheConventions) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    CustomVar::fromMenu = 1;
    TestTreatment* t = open(w, 3);
    const Tool& torch = t->tools()[0];
    // One frame into the rise (back-in first dips a little).
    EXPECT_NEAR(torch.icon->position().y, torch.home.y - 200, 1);
    // The panel rises a shorter way than the tools: it starts 50 below its place at 52, the tools
    // 200 below theirs. The tolerance leaves room for the first frame's movement.
    EXPECT_NEAR(t->toolPanel()->position().y, 52 - 50, 2);
    w.seconds(0.55f);
    EXPECT_EQ(torch.icon->position(), torch.home);
    EXPECT_FLOAT_EQ(t->toolPanel()->position().y, 52);
    // The tools open up in step order: at the start the first is usable and the second is tinted
    // as unusable.
    EXPECT_TRUE(t->isUsable(0));
    EXPECT_FALSE(t->isUsable(1));
    EXPECT_EQ(t->tools()[1].icon->color(), TreatmentFrame::kUnusable);

    // The second argument picks the sound, drag for false and button for true, and the third is
    // the z order while the tool is carried.
    t->pickUp(0, false, 6);
    EXPECT_EQ(torch.icon->imageName(), "AlatSenter.png");
    EXPECT_EQ(torch.icon->localZOrder(), 6);
    EXPECT_TRUE(w.played("sfx/drag"));
    torch.icon->setPosition(500, 500);
    t->putBack(0);
    // By default a tool put back does not travel: it is at home at once with its icon image and z
    // order 0, but at scale 0, and then grows to full size within 0.55 s.
    EXPECT_EQ(torch.icon->imageName(), "IconSenter.png");
    EXPECT_EQ(torch.icon->position(), torch.home);
    EXPECT_EQ(torch.icon->localZOrder(), 0);
    EXPECT_FLOAT_EQ(torch.icon->scale(), 0);
    w.seconds(0.55f);
    EXPECT_FLOAT_EQ(torch.icon->scale(), 1);

    // pickUp does not check whether the tool may be used; this one was unusable above and still
    // plays its sound. Guarding against that is up to the caller.
    t->pickUp(1, true);
    EXPECT_TRUE(w.played("sfx/button"));
    EXPECT_EQ(t->tools()[1].icon->imageName(), "IconKacaMataMesin.png");  // no carried image

    EXPECT_FALSE(t->ticks()[0]->isVisible());
    t->finishStep(0);
    EXPECT_TRUE(t->ticks()[0]->isVisible());
    EXPECT_FALSE(t->isUsable(0));
    // One finished step out of two leaves the frame free for the next; the freeze comes with the
    // last step.
    EXPECT_FALSE(t->isFrozen());
}

TEST(TreatmentFrameTest, APutBackToolCanAlsoSimplyMoveHome) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    TestTreatment* t = reentered(w, 1);
    w.seconds(0.55f);
    const Tool& torch = t->tools()[0];
    t->pickUp(0);
    torch.icon->setPosition(500, 500);
    // The odd scale and position are set so that the checks below prove putBack resets both.
    torch.icon->setScale(0.7f);
    // With Return::Place the tool is home at full scale at once, with no growth from 0, so the
    // checks need no wait.
    t->putBack(0, ToolPanel::Return::Place);
    EXPECT_EQ(torch.icon->imageName(), "IconSenter.png");
    EXPECT_EQ(torch.icon->position(), torch.home);
    EXPECT_FLOAT_EQ(torch.icon->scale(), 1);
}

TEST(TreatmentFrameTest, EyelidsAndRednessSitByThePlacementTable) {
    REQUIRE_ASSET_TREE();
    for (int p = 1; p <= 6; ++p) {
        ClinicWorld w;
        TestTreatment* t = reentered(w, p);
        const PatientPlacement& at = kPatientPlacements[size_t(p - 1)];
        PatientFigure& figure = t->figureParts();
        const auto redness = figure.addRedness(1);
        for (int i = 0; i < 2; ++i) {
            // An assert rather than an expect, because the lines below dereference the sprite.
            ASSERT_NE(redness[size_t(i)], nullptr);
            EXPECT_EQ(redness[size_t(i)]->imageName(), CustomVar::IritasiNew[size_t(2 * p - 2 + i)]) << p;
            EXPECT_EQ(redness[size_t(i)]->parent(), t->body());
            // Redness and eye are both children of the body, so equal positions mean that one lies
            // on the other.
            EXPECT_EQ(redness[size_t(i)]->position(), (i == 0 ? t->eyeA() : t->eyeB())->position());
        }
        // On the eyes by default, or on the parents the scene names.
        const auto onEyes = figure.addEyelids(nullptr, nullptr, 0);
        // Null parents mean the eyes; given parents replace them. The offsets stay the same in
        // both cases because a lid is placed relative to its parent, and redness sits exactly
        // where the eye does.
        const auto onRedness = figure.addEyelids(redness[0], redness[1], 2);
        const lantern::Vec2 offsets[] = {at.eyelidA, at.eyelidB};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(onEyes[size_t(i)]->imageName(), CustomVar::KelopakNew[size_t(2 * p - 2 + i)]) << p;
            EXPECT_EQ(onEyes[size_t(i)]->parent(), i == 0 ? t->eyeA() : t->eyeB());
            EXPECT_EQ(onEyes[size_t(i)]->position(), offsets[i]) << p;
            EXPECT_EQ(onRedness[size_t(i)]->parent(), redness[size_t(i)]);
            EXPECT_EQ(onRedness[size_t(i)]->localZOrder(), 2);
            EXPECT_EQ(onRedness[size_t(i)]->position(), offsets[i]);
        }
    }
}

struct StyleCase {
    const char* what;
    FrameStyle style;
};

TEST(TreatmentFrameTest, TheStyleSetsTheRiseTheDropAndTheGlow) {
    REQUIRE_ASSET_TREE();
    // The second row changes the duration and easing of the rise and drops the glow, the third
    // only deepens the drop. Each field left out keeps its default from FrameStyle.
    const StyleCase cases[] = {
        {"common", FrameStyle{}},
        {"short sight",
         FrameStyle{
             .treatment = Treatment::Severe, .toolRiseSeconds = 1, .toolRiseBackOut = true, .resultGlow = false}},
        {"lazy eye", FrameStyle{.treatment = Treatment::LazyEye, .cleanDrop = 250}},
    };
    for (const StyleCase& c : cases) {
        ClinicWorld w;
        TestTreatment* t = reentered(w, 2, c.style);
        const Tool& torch = t->tools()[0];
        // 30 % into the rise back-in still dips below its start, back-out is nearly there.
        w.seconds(0.3f * c.style.toolRiseSeconds - gametest::kFrame);
        // The frame subtracted from the wait is the one that has already run when open returns.
        // The bounds tell the curves apart: over a rise of 200, an even movement would be 140
        // below home at 30 % and would fail both checks.
        if (c.style.toolRiseBackOut) {
            EXPECT_GT(torch.icon->position().y, torch.home.y - 50) << c.what;
        } else {
            EXPECT_LT(torch.icon->position().y, torch.home.y - 200) << c.what;
        }
        // The waits add up to 0.05 s short of the full rise, then 0.05 s past it. For the 1 s
        // style the tool must still be on its way at 0.95 s and at home at 1.05 s.
        w.seconds(0.7f * c.style.toolRiseSeconds - 0.05f);
        EXPECT_NE(torch.icon->position(), torch.home) << c.what;
        w.seconds(0.1f);
        EXPECT_EQ(torch.icon->position(), torch.home) << c.what;

        // Called directly, with no step finished, so the drop is measured without the cheer. The
        // ticks must fall by the same distance as the tools.
        t->cleanScreen();
        w.seconds(0.55f);
        EXPECT_FLOAT_EQ(torch.icon->position().y, torch.home.y - c.style.cleanDrop) << c.what;
        EXPECT_FLOAT_EQ(t->ticks()[0]->position().y, GlobalVar::design(0, 64).y - c.style.cleanDrop) << c.what;
        // The glow belongs to the result and exists only once showResult has run, so it can't be
        // checked earlier.
        t->showResult();
        EXPECT_EQ(t->result().glow() != nullptr, c.style.resultGlow) << c.what;
        if (c.style.resultGlow) {
            EXPECT_EQ(t->result().glow()->imageName(), "SceneResult/Glow.png");
        }
    }
}

TEST(TreatmentFrameTest, FinishingSlidesTheToolsAwayAndShowsTheResult) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    CustomVar::fromMenu = 1;
    TestTreatment* t = open(w, 4);
    w.seconds(0.6f);
    t->finishStep(0);
    t->finishStep(1);
    // From the last step until the result panel appears the frame takes no input; it is released
    // again once the panel is there.
    EXPECT_TRUE(t->isFrozen());
    w.seconds(0.4f);
    EXPECT_TRUE(w.played("sfx/voices_id/chara_yeah4"));
    EXPECT_EQ(t->mouth()->imageName(), CustomVar::Mulut[0]);
    // No panel at 0.4 s but one at 0.55 s: cleanScreen is given its 0.5 s before the result comes
    // up.
    EXPECT_EQ(t->resultPanel(), nullptr);
    w.seconds(0.15f);
    const Tool& torch = t->tools()[0];
    EXPECT_FLOAT_EQ(torch.icon->position().y, torch.home.y - 200);
    EXPECT_FLOAT_EQ(t->ticks()[1]->position().y, 64 - 200);
    // Each part leaves by its own distance: tools and ticks 200 down, the panel 72 down, the Home
    // button 300 to the left.
    EXPECT_FLOAT_EQ(t->toolPanel()->position().y, 52 - 72);
    EXPECT_FLOAT_EQ(t->homeButton()->position().x, 61 - 300);
    ASSERT_NE(t->resultPanel(), nullptr);
    EXPECT_FALSE(t->isFrozen());
    // The applause once the cheer has been heard to its end.
    EXPECT_FALSE(w.played("sfx/applause2"));
    // 0.55 s of the cheer's time has already passed, so it is taken off its length; the pause
    // between sounds and 0.05 s of slack are added.
    w.seconds(ZuvoAudio::effectSeconds("sfx/chara_yeah4") - 0.55f + TreatmentFrame::kBetweenSounds + 0.05f);
    EXPECT_TRUE(w.played("sfx/applause2"));
    // Mila is finished for the day.
    EXPECT_EQ(CustomVar::patientDone[3], 1);
    // The saved keys count from 0 like the array, so patient 4 is done3. That done2 is still 0
    // shows that the neighbouring patient was not marked.
    EXPECT_EQ(ZuvoUserData::LoadIntData("done3", 0), 1);
    EXPECT_EQ(ZuvoUserData::LoadIntData("done2", 0), 0);
}

TEST(TreatmentFrameTest, ResultPanelAnimatesInItsOrder) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        ClinicWorld w({1920, 1080}, 11 + uint32_t(language));
        GlobalVar::language = language;
        TestTreatment* t = finished(w, 1);
        auto d = [](float x, float y) { return GlobalVar::design(x, y); };
        const int n = t->reportNumber();
        // The report number varies, so the test reads it and derives the card's and the voice's
        // names from it. The asserts stop the test if it lies outside 1 to 4.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        EXPECT_EQ(t->reportCard()->imageName(),
                  std::string("SceneResult/") + (language ? "EN_" : "") + "Report" + std::to_string(n) + ".png");
        EXPECT_EQ(t->dimmer()->isVisible(), true);
        EXPECT_EQ(t->dimmer()->localZOrder(), 1);
        // The dimmer is stretched from the 1024 point design width to the whole window, so wide
        // screens are covered too.
        EXPECT_FLOAT_EQ(t->dimmer()->scaleX(), GlobalVar::winSize.width / 1024);
        EXPECT_FLOAT_EQ(t->resultPanel()->scale(), 0.8f);
        EXPECT_FLOAT_EQ(t->resultHomeButton()->scale(), 1.3f);
        // The buttons wait 2.25 s, then slide in from the screen's sides.
        EXPECT_EQ(t->resultHomeButton()->position(), d(-324, 165));
        EXPECT_EQ(t->replayButton()->position(), d(1319, 165));
        // Voice and particles once the applause has ended.
        w.sound().clearPlayedEffects();
        const std::string voice =
            std::string("sfx/voices_") + (language ? "en" : "id") + "/result_" + std::to_string(n);
        float waited = 0;
        // Steps frame by frame until the voice is recorded, so waited is the time it took to
        // within a frame. The limit of 6 s ends the loop if the voice does not come, and the next
        // check then fails.
        for (; waited < 6 && !w.played(voice); waited += gametest::kFrame) w.seconds(gametest::kFrame);
        EXPECT_TRUE(w.played(voice));
        EXPECT_GE(waited, ZuvoAudio::effectSeconds("sfx/applause2") - 0.02f) << "after the applause";
        int systems = 0;
        // The particle systems are children of the treatment layer, not of the result panel, and
        // are found by type among its other children.
        for (const auto& c : t->children()) {
            auto* ps = dynamic_cast<lantern::ParticleSystem*>(c.get());
            if (!ps) continue;
            ++systems;
            EXPECT_EQ(ps->localZOrder(), TreatmentFrame::kResultZ);
            EXPECT_FLOAT_EQ(ps->config().speed, 400);
            EXPECT_TRUE(ps->config().additive);
            EXPECT_EQ(ps->config().startColor, (lantern::Color4F{1.5f, 1.5f, 1.5f, 0.65f}));
            EXPECT_EQ(ps->config().endColorVar, (lantern::Color4F{2.5f, 2.5f, 2.5f, 0.65f}));
        }
        EXPECT_EQ(systems, 3);
        EXPECT_EQ(t->resultPanel()->position(), d(514, 326));
        w.seconds(2.3f);
        // Both buttons travel 700 points in design coordinates: Home from -324 to 376, Replay from
        // 1319 to 619.
        EXPECT_EQ(t->resultHomeButton()->position(), d(376, 165));
        EXPECT_EQ(t->replayButton()->position(), d(619, 165));
        EXPECT_FLOAT_EQ(t->reportCard()->scale(), 1);
        // The explosion is over; the fountain and the swirl go on.
        int left = 0;
        // Adds 1 for each child that is a particle system. A system that has run out must have
        // left the layer, or the count would stay at 3.
        for (const auto& c : t->children()) left += dynamic_cast<lantern::ParticleSystem*>(c.get()) != nullptr;
        EXPECT_EQ(left, 2);
    }
}

TEST(TreatmentFrameTest, ThreeStarsAreAddedToTheExperiencePoints) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    // One point beforehand shows that the stars are added to the total and do not replace it: 1
    // becomes 4.
    ZuvoDB::incrementUserXP();
    finished(w, 6);
    EXPECT_EQ(ZuvoDB::getUserXP(), 1);
    // The reward starts 1 s after showResult; its stars land 1.35, 1.85 and 2.35 s later.
    w.seconds(2.25f);
    // The stars land 2.35, 2.85 and 3.35 s after showResult. The checks fall at about 2.25 s with
    // none landed, 2.4 s with one and 3.4 s with all three; the last wait shows that no more
    // follow.
    EXPECT_EQ(ZuvoDB::getUserXP(), 1);
    w.seconds(0.15f);
    EXPECT_EQ(ZuvoDB::getUserXP(), 2);
    w.seconds(1.0f);
    EXPECT_EQ(ZuvoDB::getUserXP(), 4);
    w.seconds(3);
    EXPECT_EQ(ZuvoDB::getUserXP(), 4);
}

struct EarlyExitCase {
    float after;  // seconds after showResult
    int action;   // 0 back key, 1 result Home as it lands, 2 Replay as it lands
    const char* next;
};

// However early the panel is left, the finished treatment adds its three stars (once) and the
// music the result paused plays on in the next scene.
TEST(TreatmentFrameTest, LeavingTheResultEarlyKeepsTheStarsAndTheMusic) {
    REQUIRE_ASSET_TREE();
    // The delays fall before the reward, during it and between stars. At 2.4 s one star has landed
    // and at 3.0 s two, so leaving must add just the missing ones. The taps come at 2.8 s because
    // the buttons start sliding in only after 2.25 s.
    const EarlyExitCase cases[] = {
        {0.1f, 0, "SceneDaftarPasien"}, {0.5f, 0, "SceneDaftarPasien"},  {1.5f, 0, "SceneDaftarPasien"},
        {2.0f, 0, "SceneDaftarPasien"}, {2.4f, 0, "SceneDaftarPasien"},  {3.0f, 0, "SceneDaftarPasien"},
        {2.8f, 1, "SceneDaftarPasien"}, {2.8f, 2, "SceneRiwayatPasien"},
    };
    for (const EarlyExitCase& c : cases) {
        ClinicWorld w;
        // Music has to be playing beforehand, or the result would have nothing to pause and the
        // next scene nothing to resume.
        ZuvoAudio::playGameTheme();
        TestTreatment* t = finished(w, 3);
        EXPECT_EQ(w.sound().musicState(), lantern::MusicState::Paused);
        w.seconds(c.after);
        if (c.action == 0) w.back();
        if (c.action == 1) w.tapNode(t->resultHomeButton());
        if (c.action == 2) w.tapNode(t->replayButton());
        ASSERT_TRUE(w.until(c.next, 1)) << c.after << " " << c.action;
        EXPECT_EQ(ZuvoDB::getUserXP(), 3) << c.after << " " << c.action;
        EXPECT_EQ(w.sound().musicState(), lantern::MusicState::Playing) << c.after << " " << c.action;
        EXPECT_EQ(w.sound().musicPath(), "sfx/gameplay.ogg");
        // Waits past the last star's time, 3.35 s, so a star still pending from the scene that was
        // left would show up as a fourth point.
        w.seconds(4);
        EXPECT_EQ(ZuvoDB::getUserXP(), 3) << c.after << " " << c.action;
    }
}

struct ExitCase {
    const char* what;
    int action;  // 0 result Home, 1 Replay, 2 back key, 3 corner Home during the work
    const char* next;
};

TEST(TreatmentFrameTest, ExitsFollowTheRoutingTable) {
    REQUIRE_ASSET_TREE();
    const ExitCase cases[] = {
        {"result Home", 0, "SceneDaftarPasien"},
        {"Replay", 1, "SceneRiwayatPasien"},
        {"back on the result", 2, "SceneDaftarPasien"},
        {"corner Home", 3, "SceneDaftarPasien"},
    };
    for (const ExitCase& c : cases) {
        ClinicWorld w;
        // Stands for a patient who came from the history scene with complaint 5. Replay must
        // return to that same complaint, which is checked at the end of the loop.
        CustomVar::lastRandom = 5;
        ZuvoGUI::LASTSCENE = SceneRiwayatPasien::kLeftHistory;
        TestTreatment* t = nullptr;
        // The corner Home is tried in the middle of the work, with no step finished; the other
        // three exits start from the result panel.
        if (c.action == 3) {
            CustomVar::fromMenu = 1;
            t = open(w, 2);
            w.seconds(0.6f);
            w.tapNode(t->homeButton());
        } else {
            t = finished(w, 2);
            // The result's buttons have slid in and come to rest by 3 s, so a tap meets them at
            // their final place.
            w.seconds(3);
            if (c.action == 0) w.tapNode(t->resultHomeButton());
            if (c.action == 1) w.tapNode(t->replayButton());
            if (c.action == 2) w.back();
        }
        EXPECT_TRUE(w.played("sfx/touch")) << c.what;
        EXPECT_TRUE(w.until(c.next, 1)) << c.what;
        if (std::string(c.next) == "SceneRiwayatPasien") {
            EXPECT_EQ(w.main<SceneRiwayatPasien>()->complaint(), 5) << c.what;
        }
    }
}

TEST(TreatmentFrameTest, HomeIsRefusedWhileFrozenAndTakenOnce) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    // Opening with 0 starts the spoken line and with it the freeze, during which both Home and the
    // back key must be ignored without a sound.
    CustomVar::fromMenu = 0;
    TestTreatment* t = open(w, 1);
    w.tapNode(t->homeButton());
    w.back();
    EXPECT_EQ(w.sceneName(), "TestTreatment");
    EXPECT_FALSE(w.played("sfx/touch"));
    w.seconds(4);
    w.stage().touchDown(t->homeButton()->worldBoundingBox().center());
    w.stage().touchUp(t->homeButton()->worldBoundingBox().center());
    // The back key follows the tap with no frame in between, so both requests to leave meet the
    // same frame. One touch sound means that just the first was taken.
    w.back();
    w.stage().frame(gametest::kFrame);
    EXPECT_EQ(w.timesPlayed("sfx/touch"), 1);
    EXPECT_TRUE(w.until("SceneDaftarPasien", 1));
}

TEST(TreatmentFrameTest, RoutingColumnsByTreatment) {
    struct Case {
        Treatment t;
        int code;
        Destination to;
        float fade;
    };
    // The same code leads to different places by treatment: 1 is the roster for Squint and Severe,
    // the Snellen chart for Mild and the accuracy game for LazyEye. Codes without a route, such as
    // 0 and 8 for Mild, give None with fade 0.
    const Case cases[] = {
        {Treatment::Squint, 1, Destination::Roster, 0.25f},  {Treatment::Discharge, 6, Destination::History, 0.25f},
        {Treatment::Irritation, 2, Destination::None, 0},    {Treatment::Squint, 7, Destination::None, 0},
        {Treatment::Severe, 1, Destination::Roster, 0.25f},  {Treatment::Severe, 2, Destination::EyeMuscle, 0},
        {Treatment::Severe, 3, Destination::Acuity, 0},      {Treatment::Severe, 5, Destination::FrameChoice, 0},
        {Treatment::Mild, 1, Destination::SnellenChart, 0},  {Treatment::Mild, 2, Destination::VisionCheck, 0},
        {Treatment::Mild, 3, Destination::ColourTest, 0.5f}, {Treatment::Mild, 4, Destination::LensFitting, 0},
        {Treatment::Mild, 7, Destination::Roster, 0.25f},    {Treatment::LazyEye, 1, Destination::AccuracyGame, 0.25f},
        {Treatment::LazyEye, 7, Destination::Roster, 0.25f}, {Treatment::LazyEye, 3, Destination::None, 0},
        {Treatment::Mild, 0, Destination::None, 0},          {Treatment::Mild, 8, Destination::None, 0},
    };
    for (const Case& c : cases) {
        RouteCell cell = routeCell(c.t, c.code);
        EXPECT_EQ(cell.to, c.to) << int(c.t) << " code " << c.code;
        EXPECT_FLOAT_EQ(cell.fade, c.fade) << int(c.t) << " code " << c.code;
    }
    struct Roster {
        Treatment t;
        int code;
    };
    // The frame must leave with the code that its own column maps to the roster: 7 for Mild and
    // LazyEye, where 1 is taken by another scene, and 1 for the rest.
    for (Roster r : {Roster{Treatment::Discharge, 1}, Roster{Treatment::Irritation, 1}, Roster{Treatment::Squint, 1},
                     Roster{Treatment::Severe, 1}, Roster{Treatment::Mild, 7}, Roster{Treatment::LazyEye, 7}}) {
        ClinicWorld w;
        CustomVar::fromMenu = 1;
        FrameStyle style;
        style.treatment = r.t;
        EXPECT_EQ(open(w, 1, style)->rosterCode(), r.code);
    }
}

TEST(TreatmentFrameTest, OneInTwoCellsPickBothScenes) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    for (Destination d : {Destination::VisionCheck, Destination::ColourTest}) {
        std::set<std::string> seen;
        // The scene is drawn at random on each call. With even odds, 40 draws miss one of the two
        // scenes about once in 2 to the power of 39 runs, so a failure here points to the choice
        // and not to chance.
        for (int i = 0; i < 40; ++i) {
            // The child with tag 1 is the scene's main layer, and its type name tells which scene
            // was built; the set keeps each name once.
            seen.insert(sceneFor(d)->childByTag(1)->typeName());
        }
        EXPECT_EQ(seen.size(), 2u) << int(d);
    }
}

}  // namespace
