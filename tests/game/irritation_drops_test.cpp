// The irritation scene's face, drops and magnifier, played headless: what each patient shows at
// the start, the eight drops that unlock the magnifier, the magnifier's return when let go away
// from the eyes, and targets that meet the art at 4:3 and 16:9.
#include <gtest/gtest.h>

#include "irritation_fixture.h"
#include "lantern/assets_report.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

using namespace irritationtest;

// Plays the first half of the irritation treatment through the gestures of IrritationWorld and
// reads the result from the scene's sprites. Control follows the game's order: the pipette is hung
// at an eye, four drops clear that eye and four the other, and then the magnifier becomes usable.
// Waits between gestures matter, because eyelids, ticks and returning tools change after timed
// actions. The tests at the end leave the fixture aside and check that targets and tool tips lie
// on the art, and that no image is missing.
class IrritationDrops : public ::testing::Test {
protected:
    // The positions and sizes tested come from real images, so the asset tree is required before
    // anything is opened.
    void SetUp() override { REQUIRE_ASSET_TREE(); }
    IrritationWorld d_;
};

TEST_F(IrritationDrops, EveryPatientStartsRedAndHalfClosedWithThePupilsTenLower) {
    for (int p = 1; p <= 6; ++p) {
        Scene* s = d_.open(p);
        const float d = kPatientPlacements[size_t(p - 1)].pupilOffset;
        const lantern::Sprite* pupils[] = {s->pupilA(), s->pupilB()};
        for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
            const lantern::Sprite* overlay = s->redness(e);
            EXPECT_EQ(overlay->parent(), s->body()) << "patient " << p;
            EXPECT_EQ(overlay->position(), d_.eye(e)->position());
            EXPECT_GT(overlay->localZOrder(), d_.eye(e)->localZOrder()) << "over the eye";
            EXPECT_EQ(overlay->opacity(), 255);
            EXPECT_EQ(s->eyelid(e)->parent(), overlay);
            EXPECT_TRUE(s->eyelid(e)->isVisible());
            // The array is indexed by the enum's value, so it relies on Left being 0 and Right
            // being 1.
            const lantern::Sprite* pupil = pupils[size_t(e)];
            EXPECT_EQ(pupil->parent(), overlay);
            const lantern::Size c = overlay->contentSize();
            // The pupils mirror each other: an offset of 4 on an overlay 100 wide puts the left
            // one at x 54 and the right one at 46, both 10 below the middle.
            EXPECT_EQ(pupil->position(), lantern::Vec2(c.width / 2 + (e == EyeSide::Left ? d : -d), c.height / 2 - 10));
        }
        // Patient 2 has a mouth set of its own; index 1 is the picture shown before the treatment.
        EXPECT_EQ(s->mouth()->imageName(), p == 2 ? CustomVar::MulutCemanis[1] : CustomVar::Mulut[1]);
        for (int t = 0; t < irritation::kToolCount; ++t) {
            EXPECT_EQ(s->toolIcon(ToolIndex(t))->color(), t == 0 ? TreatmentFrame::kUsable : TreatmentFrame::kUnusable);
        }
    }
}

TEST_F(IrritationDrops, EightDropsInEitherOrderUnlockTheMagnifier) {
    for (EyeSide first : {EyeSide::Left, EyeSide::Right}) {
        Scene* s = d_.open(5);
        // The world and its sound log last through both rounds, so sounds are counted from here
        // and not from zero.
        const int dones = d_.w.timesPlayed("sfx/done_effect1");
        d_.press(centreOf(d_.tool(irritation::kPipette)));
        d_.slide(centreOf(d_.eye(first)));
        d_.lift(centreOf(d_.eye(first)));
        d_.w.seconds(0.6f);
        EXPECT_FALSE(s->eyelid(first)->isVisible()) << "the eye opens for the drops";
        // Each drop takes 64 from the redness: 255, 191, 127, 63. The fourth would give -1 and is
        // held at 0.
        const int expected[] = {191, 127, 63, 0};
        for (int drop : expected) {
            d_.tapBulb();
            EXPECT_EQ(s->redness(first)->opacity(), drop);
        }
        EXPECT_TRUE(s->eyelid(first)->isVisible()) << "closed again after its fourth drop";
        d_.w.seconds(0.6f);
        // The second eye opens by itself; the pipette is not picked up again between the two sets
        // of drops.
        EXPECT_FALSE(s->eyelid(otherEye(first))->isVisible());
        for (int i = 0; i < 4; ++i) d_.tapBulb();
        EXPECT_EQ(s->redness(otherEye(first))->opacity(), 0);
        EXPECT_TRUE(s->eyelid(otherEye(first))->isVisible());
        // Pupils and eyelid are children of the redness overlay, whose own opacity is now 0.
        // displayedOpacity() includes what a parent passes down, so 255 proves that the fading is
        // not handed on to them.
        for (const lantern::Sprite* kept : {s->pupilA(), s->pupilB(), s->eyelid(first)})
            EXPECT_EQ(kept->displayedOpacity(), 255) << "the redness fades alone";
        // One sound for the finished pair of eyes, not one for each eye.
        EXPECT_EQ(d_.w.timesPlayed("sfx/done_effect1") - dones, 1);
        EXPECT_EQ(d_.tool(irritation::kMagnifier)->color(), TreatmentFrame::kUsable);
        EXPECT_FALSE(s->tick(0)->isVisible()) << "the tick waits 0.5 s";
        d_.w.seconds(0.6f);
        EXPECT_TRUE(s->tick(0)->isVisible());
        EXPECT_EQ(d_.tool(irritation::kPipette)->color(), TreatmentFrame::kUnusable);
        EXPECT_EQ(d_.tool(irritation::kPipette)->position(), s->toolPanelPart().tools()[0].home);
        EXPECT_FALSE(s->isFrozen());
        d_.w.seconds(2);
        // Finishing the drops ends one step, not the examination, so no result may appear even
        // after a wait.
        EXPECT_EQ(s->resultPanel(), nullptr);
    }
}

TEST_F(IrritationDrops, MagnifierWaitsForTheDropsAndPopsHomeWhenLetGoAway) {
    Scene* s = d_.open(2);
    d_.press(centreOf(d_.tool(irritation::kMagnifier)));
    d_.slide(centreOf(s->eyeB()));
    EXPECT_EQ(s->carried(), Scene::Carried::None) << "not before the drops";
    d_.lift(centreOf(s->eyeB()));
    // A pipette let go away from the eyes goes home with a pop.
    const int buttons = d_.w.timesPlayed("sfx/button");
    d_.press(centreOf(d_.tool(irritation::kPipette)));
    d_.slide({900, 650});
    d_.lift({900, 650});
    EXPECT_EQ(d_.w.timesPlayed("sfx/button") - buttons, 1);
    EXPECT_EQ(d_.tool(irritation::kPipette)->position(), s->toolPanelPart().tools()[0].home);
    d_.w.seconds(0.6f);
    d_.dripBothEyes();
    d_.press(centreOf(d_.tool(irritation::kMagnifier)));
    // Picking up swaps the small icon for the full tool picture, drawn at 0.6 of its size; letting
    // go has to undo both.
    EXPECT_EQ(d_.tool(irritation::kMagnifier)->imageName(), OperationView::kToolImage);
    EXPECT_FLOAT_EQ(d_.tool(irritation::kMagnifier)->scale(), 0.6f);
    d_.slide({150, 600});
    d_.lift({150, 600});
    EXPECT_TRUE(s->isFrozen());
    // The count runs on from before the pipette was first touched, so 2 stands for the two
    // releases away from the eyes and leaves no room for a click from the drops in between.
    EXPECT_EQ(d_.w.timesPlayed("sfx/button") - buttons, 2);
    EXPECT_EQ(d_.tool(irritation::kMagnifier)->position(), GlobalVar::design(378, 53));
    EXPECT_EQ(d_.tool(irritation::kMagnifier)->imageName(), OperationView::kIconImage);
    d_.w.seconds(0.3f);
    EXPECT_TRUE(s->isFrozen()) << "it regrows in 0.5 s";
    // 0.3 + 0.25 s is just past the half second of regrowing, so the freeze must have ended by
    // now.
    d_.w.seconds(0.25f);
    EXPECT_FALSE(s->isFrozen());
    EXPECT_FLOAT_EQ(d_.tool(irritation::kMagnifier)->scale(), 1);
    EXPECT_FALSE(s->views().view(EyeSide::Left)->isVisible());
    EXPECT_FALSE(s->views().view(EyeSide::Right)->isVisible());
}

// The drop and magnifier targets, and the tips of the tweezers and the cotton bud, stand on the art.
TEST(IrritationTargets, MeetTheArtForEveryPatientOnBothScreens) {
    REQUIRE_ASSET_TREE();
    for (lantern::Size screen : {lantern::Size{1024, 768}, lantern::Size{1920, 1080}}) {
        // One world for each screen size, since the layout depends on the size it is opened with.
        IrritationWorld d(screen);
        for (int p = 1; p <= 6; ++p) {
            Scene* s = d.open(p);
            for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
                EXPECT_TRUE(s->pipette().dropTarget(e).contains(centreOf(d.eye(e)))) << "patient " << p;
                EXPECT_EQ(s->views().eyeTarget(e), s->pipette().dropTarget(e)) << "the pipette's squares";
            }
        }
        // The loop leaves patient 6 open, so the tool tips below are measured on that patient.
        d.dripBothEyes();
        d.openView(EyeSide::Right);
        const lantern::Vec2 tweezersLead = d.holdTweezers();
        const lantern::Rect tweezers = d.tool(irritation::kTweezers)->worldBoundingBox();
        // The lead is the tip's place minus the finger's. Added to the middle of the held tool, it
        // must fall inside the tool's picture.
        EXPECT_TRUE(tweezers.contains(tweezersLead + centreOf(d.tool(irritation::kTweezers))));
        EXPECT_GT(tweezersLead.y, 0) << "the tips are at the top";
        // The tweezers are let go and given time to return, so that the next press takes the
        // cotton bud.
        d.lift({0, 0});
        d.w.seconds(0.3f);
        const lantern::Vec2 budLead = d.holdCottonBud();
        const lantern::Rect bud = d.tool(irritation::kCottonBud)->worldBoundingBox();
        EXPECT_TRUE(bud.contains(d.s->cottonBud().tipSquare().center())) << "screen " << screen.width;
        EXPECT_GT(budLead.y, bud.size.height / 3) << "the cotton head, at the top";
        d.lift({0, 0});
    }
}

// Every image of the face, the panel and both views (hairs, spots) is there for every patient on
// both device classes.
TEST(IrritationAssets, EveryPatientBuildsWithoutMissingImages) {
    REQUIRE_ASSET_TREE();
    // One state is enough: the scene builds its face, panel and both views when it opens.
    const treatmenttest::ScreenState states[] = {{"SceneIritasi1HalamanUtama", {}, &Scene::scene}};
    treatmenttest::expectStatesBuildWithoutMissingAssets(states);
}

}  // namespace
