// The eye-discharge scene's face, drops and wiping, played headless: what each patient shows at
// the start, the pipette's four drops per eye and its glide, the tissue's zoom and rubbing, and
// targets that meet the art at 4:3 and 16:9.
#include <gtest/gtest.h>

#include <algorithm>

#include "discharge_fixture.h"
#include "lantern/assets_report.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

using namespace dischargetest;
using discharge::kGlobs;

// DischargeWorld opens a patient's scene, plays the finger's gestures and lets time run; the tests
// then read opacities, tags, positions, colours and images from the scene. The pipette test
// follows redness down drop by drop, and the tissue test follows a glob's strength down move by
// move. Many checks depend on how much time has passed, so the waits between gesture and check are
// part of the test. The target test builds a world of its own for each screen size instead of
// using the fixture.
class DischargeDrops : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_ASSET_TREE(); }
    DischargeWorld d_;
};

// Counts the germs from "from" up to but not including "to" that are both visible and tagged
// alive. Each comparison adds 0 or 1.
int shownGerms(const Scene* s, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += s->faceGerm(i)->opacity() > 0 && s->faceGerm(i)->tag() == discharge::kAlive;
    return n;
}

TEST_F(DischargeDrops, EveryPatientStartsSwollenWithThreeGermsAnEyeExceptShinta) {
    struct Case {
        int patient;
        int germsPerEye;
        float lastGlobRotation;
    };
    const Case cases[] = {{1, 3, 50}, {2, 3, 50}, {3, 3, 50}, {4, 3, 50}, {5, 3, 50}, {6, 0, 40}};
    for (const Case& c : cases) {
        Scene* s = d_.open(c.patient);
        // Germs 0 to 4 belong to one eye and 5 to 9 to the other, so each eye has five places, of
        // which at most three show at the start.
        EXPECT_EQ(shownGerms(s, 0, 5), c.germsPerEye) << "patient " << c.patient;
        EXPECT_EQ(shownGerms(s, 5, 10), c.germsPerEye) << "patient " << c.patient;
        EXPECT_EQ(s->faceGerm(5)->tag(), discharge::kGone) << "germ 5 never shows";
        EXPECT_FLOAT_EQ(s->glob(kGlobs - 1)->rotation(), c.lastGlobRotation);
        for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
            EXPECT_TRUE(s->eyelid(e)->isVisible());
            EXPECT_EQ(s->redness(e)->opacity(), 255);
        }
        // Patient 2 has a mouth set of her own. Both sets are read at index 1, the resting mouth
        // before any drop falls.
        EXPECT_EQ(s->mouth()->imageName(), c.patient == 2 ? CustomVar::MulutCemanis[1] : CustomVar::Mulut[1]);
        // Inside an eye: redness, pupil, germs, eyelid, globs, bottom to top.
        EXPECT_LT(s->redness(EyeSide::Left)->localZOrder(), s->pupilA()->localZOrder());
        EXPECT_LT(s->pupilA()->localZOrder(), s->faceGerm(0)->localZOrder());
        EXPECT_LT(s->faceGerm(0)->localZOrder(), s->eyelid(EyeSide::Left)->localZOrder());
        EXPECT_LT(s->eyelid(EyeSide::Left)->localZOrder(), s->glob(0)->localZOrder());
        // Drawing orders compare only between siblings, so the pupil has to be a child of the eye
        // itself.
        EXPECT_EQ(s->pupilA()->parent(), s->eyeA());
        // Only the first two tools can be used at the start. The table needs an entry for each of
        // the kToolCount tools, since the loop indexes it.
        const std::array<bool, 5> usable{true, true, false, false, false};
        for (int t = 0; t < discharge::kToolCount; ++t) {
            EXPECT_EQ(s->toolIcon(ToolIndex(t))->color(),
                      usable[size_t(t)] ? TreatmentFrame::kUsable : TreatmentFrame::kUnusable);
        }
    }
}

TEST_F(DischargeDrops, FourDropsFadeTheRednessThenThePipetteGlidesOn) {
    for (EyeSide first : {EyeSide::Left, EyeSide::Right}) {
        Scene* s = d_.open(3);
        // The counts are taken before the drops and subtracted later, because the same world
        // serves both passes of the loop and goes on counting.
        const int pops = d_.w.timesPlayed("sfx/pop"), dones = d_.w.timesPlayed("sfx/done_effect1");
        const EyeSide second = otherEye(first);
        d_.carryPipetteTo(first);
        EXPECT_TRUE(s->pipette().isArmed());
        EXPECT_FALSE(s->eyelid(first)->isVisible()) << "the eye opens for the drops";
        EXPECT_EQ(d_.tool(discharge::kPipette)->position(), s->pipette().armedAt(first));
        // Each drop takes 64 from the full 255: 191, 127, 63, and the last one ends at 0 instead
        // of going below.
        const int expected[] = {191, 127, 63, 0};
        for (int drop = 0; drop < 4; ++drop) {
            d_.w.tap(s->pipette().bulbSquare().center());
            // The two waits straddle the fall: after 0.2 s the drop is still in the air and the
            // scene frozen, after 0.4 s it has landed and the redness has changed.
            d_.w.seconds(0.2f);
            EXPECT_EQ(s->mouth()->imageName(), CustomVar::Mulut[2]) << "startled while the drop falls";
            EXPECT_TRUE(s->isFrozen());
            d_.w.seconds(0.2f);
            EXPECT_EQ(s->mouth()->imageName(), CustomVar::Mulut[1]);
            EXPECT_EQ(s->redness(first)->opacity(), expected[drop]) << "drop " << drop + 1;
        }
        EXPECT_TRUE(s->eyelid(first)->isVisible()) << "closed again after its fourth drop";
        // The target eye switches as soon as the fourth drop is done, while the pipette itself
        // still needs time to glide there.
        EXPECT_EQ(s->pipette().dropEye(), second);
        d_.w.seconds(0.6f);
        EXPECT_EQ(d_.tool(discharge::kPipette)->position(), s->pipette().armedAt(second));
        EXPECT_FALSE(s->eyelid(second)->isVisible());
        EXPECT_EQ(d_.w.timesPlayed("sfx/pop") - pops, 4);
        for (int drop = 0; drop < 4; ++drop) d_.tapBulb();
        EXPECT_EQ(s->redness(second)->opacity(), 0);
        // One sound for the pair of eyes together, not one for each eye.
        EXPECT_EQ(d_.w.timesPlayed("sfx/done_effect1") - dones, 1);
        EXPECT_FALSE(s->tick(0)->isVisible()) << "the tick waits 0.5 s";
        d_.w.seconds(0.6f);
        EXPECT_TRUE(s->tick(0)->isVisible());
        // Once both eyes are done the pipette is back in its place with its icon image, grey and
        // no longer armed, so it cannot be used again.
        EXPECT_EQ(d_.tool(discharge::kPipette)->position(), s->toolPanelPart().tools()[0].home);
        EXPECT_EQ(d_.tool(discharge::kPipette)->imageName(), Pipette::kIconImage);
        EXPECT_EQ(d_.tool(discharge::kPipette)->color(), TreatmentFrame::kUnusable);
        EXPECT_FALSE(s->pipette().isArmed());
        d_.w.seconds(1);
        EXPECT_EQ(s->resultPanel(), nullptr) << "the drops alone do not finish the visit";
    }
}

TEST_F(DischargeDrops, WhileArmedOnlyTheBulbCountsAndAPipetteLetGoAwayGoesHome) {
    Scene* s = d_.open(1);
    d_.press(centreOf(d_.tool(discharge::kPipette)));
    d_.slide({900, 600});
    d_.lift({900, 600});
    EXPECT_FALSE(s->pipette().isArmed());
    // Let go away from both eyes, the pipette does not arm and returns to its place in the panel.
    EXPECT_EQ(d_.tool(discharge::kPipette)->position(), s->toolPanelPart().tools()[0].home);
    d_.w.seconds(0.6f);
    d_.carryPipetteTo(EyeSide::Left);
    d_.w.tap(centreOf(d_.tool(discharge::kTissue)));
    d_.w.tap(d_.tool(discharge::kPipette)->position() + lantern::Vec2{-40, -60});  // the glass, not the bulb
    d_.w.seconds(0.5f);
    // Full redness shows that neither of the two taps released a drop.
    EXPECT_EQ(s->redness(EyeSide::Left)->opacity(), 255);
    EXPECT_EQ(s->carried(), Scene::Carried::None) << "the tissue was not picked up";
    EXPECT_FALSE(d_.w.played("sfx/pop"));
}

// Below kWipedBelow a glob counts as wiped: 64 moves (255 - 2 x 64 = 127).
constexpr int kMovesToWipe = (discharge::kFullStrength - discharge::kWipedBelow) / discharge::kWipeStep + 1;
// The test below has 64 in its name and expects a sound count that follows from it, so a change to
// the wiping constants stops the build here.
static_assert(kMovesToWipe == 64);

TEST_F(DischargeDrops, TheTissueZoomsTheFaceAndEachGlobTakes64Moves) {
    Scene* s = d_.open(2);
    // Kept from before the zoom, both to work out the zoomed position and to check the return to
    // it.
    const lantern::Vec2 rest = s->bodyPosition();
    d_.holdTissue();
    EXPECT_FLOAT_EQ(s->body()->scale(), Scene::kZoomScale);
    // What stood at height 420 moves to 540 while distances from the body's origin grow 1.6 times.
    // With a rest height of 300 the body would go to 540 - 120 x 1.6 = 348. The x stays as it was.
    EXPECT_EQ(s->body()->position(), lantern::Vec2(rest.x, 540 - (420 - rest.y) * 1.6f));
    EXPECT_FALSE(s->eyelid(EyeSide::Left)->isVisible());
    EXPECT_FALSE(s->eyelid(EyeSide::Right)->isVisible());
    ASSERT_NE(s->tissueImage(), nullptr);
    d_.rub(0, kMovesToWipe - 1);
    // After 63 moves the strength is 255 - 126 = 129, just short of wiped, so the glob still
    // counts as alive.
    EXPECT_EQ(s->globStrength(0), 255 - 2 * (kMovesToWipe - 1));
    EXPECT_EQ(s->glob(0)->tag(), discharge::kAlive);
    d_.rub(0, 1);
    // 64 moves in 64 frames (1.07 s): the rubbing sound restarts at most every 0.34 s.
    EXPECT_EQ(d_.w.timesPlayed("sfx/gosok"), 4);
    // The 64th move does not leave 127: once the glob counts as wiped its strength drops straight
    // to 0.
    EXPECT_EQ(s->globStrength(0), 0);
    EXPECT_EQ(s->glob(0)->tag(), discharge::kGone);
    d_.w.seconds(discharge::kWipedFadeSeconds + 0.05f);
    EXPECT_EQ(s->glob(0)->opacity(), 0) << "a wiped glob fades out";
    d_.rub(0, 10);
    EXPECT_EQ(s->globStrength(0), 0) << "a vanished glob stays gone";
    // 80 moves are more than the 64 needed, so each of these globs is surely wiped. The last glob
    // is left alone on purpose.
    for (int g = 1; g < kGlobs - 1; ++g) d_.rub(g, 80);
    EXPECT_EQ(d_.w.timesPlayed("sfx/done_effect1"), 1) << "the left eye's three globs";
    // Letting go drops the tissue and closes the eyes at once, while the face takes a moment to
    // return to its size and place.
    d_.lift(d_.fingerFor(0));
    EXPECT_EQ(s->tissueImage(), nullptr);
    EXPECT_TRUE(s->eyelid(EyeSide::Left)->isVisible());
    d_.w.seconds(0.6f);
    EXPECT_FLOAT_EQ(s->body()->scale(), PatientFigure::kBodyScale);
    EXPECT_EQ(s->body()->position(), rest);
    EXPECT_FALSE(s->tick(1)->isVisible()) << "one glob is left";
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->color(), TreatmentFrame::kUnusable);
    d_.holdTissue();
    d_.rub(kGlobs - 1, 80);
    EXPECT_EQ(d_.w.timesPlayed("sfx/done_effect1"), 2);
    // Wiping the last glob already plays the sound, but the next tool opens only when the finger
    // lifts.
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->color(), TreatmentFrame::kUnusable) << "grey until the release";
    d_.lift(d_.fingerFor(kGlobs - 1));
    EXPECT_TRUE(s->tick(1)->isVisible());
    EXPECT_EQ(d_.tool(discharge::kTissue)->color(), TreatmentFrame::kUnusable);
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->color(), TreatmentFrame::kUsable);
}

// The wiping targets and the drop targets stand on the art, zoomed or not, on both screens.
TEST(DischargeTargets, MeetTheArtForEveryPatientOnBothScreens) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
        DischargeWorld d(screen);
        for (int p = 1; p <= 6; ++p) {
            Scene* s = d.open(p);
            for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
                // Here the touch area has to cover the centre of the drawn eye; for the globs
                // below it is the other way round, with the drawn glob covering the centre of its
                // target.
                EXPECT_TRUE(s->pipette().dropTarget(e).contains(centreOf(d.eye(e)))) << "patient " << p;
                EXPECT_TRUE(s->views().eyeTarget(e).contains(centreOf(d.eye(e))));
            }
            for (bool zoomed : {false, true}) {
                // The unzoomed pass comes first, since holding the tissue enlarges the face and so
                // moves both the globs and their targets.
                if (zoomed) d.holdTissue();
                for (int g = 0; g < kGlobs; ++g) {
                    EXPECT_TRUE(s->glob(g)->worldBoundingBox().contains(s->globTarget(g).center()))
                        << "patient " << p << " glob " << g << (zoomed ? " zoomed" : "") << " screen " << screen.width;
                }
            }
            // Ends the tissue hold left over from the zoomed pass before the next patient is
            // opened.
            d.lift({0, 0});
        }
    }
}

}  // namespace
