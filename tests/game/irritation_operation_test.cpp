// The irritation operation views played headless: what each view holds, the hairs into the
// tray and a stray one back to its slot, the cotton bud's 88 moves a spot, the closing on the
// next release, and the end of the examination after the second eye in either order.
#include <gtest/gtest.h>

#include <algorithm>

#include "irritation_fixture.h"
#include "lantern/assets_report.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

using namespace irritationtest;

// Plays the second half of the treatment, inside the magnified view of an eye. Each test drips
// both eyes first, where it needs the magnifier, then opens a view, carries its hairs to the tray
// with the tweezers and rubs its spots with the cotton bud. A view closes when both jobs are done,
// whichever came last, and the second closing leads to the ticks and the result. Hairs and spots
// carry their progress in their tags, which the tests count, and frozen input marks the stretches
// where the scene is still moving something.
class IrritationOperation : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_ASSET_TREE(); }
    // Opened with the drops done, so the magnifier is usable.
    Scene* openDripped(int patient = 1) {
        // The scene pointer is the one d_ now holds; opening another patient replaces it, so it
        // must not be kept across calls.
        Scene* s = d_.open(patient);
        d_.dripBothEyes();
        return s;
    }
    IrritationWorld d_;
};

// Counts the sprites in one state, since a hair or spot changes its tag instead of leaving the
// list.
int tagged(const std::vector<lantern::Sprite*>& items, int tag) {
    return int(std::count_if(items.begin(), items.end(), [tag](const lantern::Sprite* i) { return i->tag() == tag; }));
}

TEST_F(IrritationOperation, HairsAlternateTheirImageAndBothViewsShareEachSlot) {
    for (int p = 1; p <= 6; ++p) {
        Scene* s = d_.open(p);
        for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
            EXPECT_EQ(tagged(s->hairs(e), TweezersTray::kLoose), irritation::kHairs);
            EXPECT_EQ(tagged(s->spots(e), CottonBud::kPresent), irritation::kSpots);
            for (const lantern::Sprite* spot : s->spots(e)) {
                const std::string image = spot->imageName();
                // Which of the two spot pictures is used is left open, so the test accepts either;
                // the hairs below follow a stricter rule.
                EXPECT_TRUE(image == irritation::spotImage(1) || image == irritation::spotImage(2)) << image;
                EXPECT_EQ(spot->parent(), s->views().view(e));
            }
        }
        const auto& left = s->hairs(EyeSide::Left);
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_TRUE(left[i]->imageName() == irritation::hairImage(1) ||
                        left[i]->imageName() == irritation::hairImage(2));
            // Slot i looks the same in both views, and neighbouring slots differ, so the pictures
            // run 1, 2, 1, 2 or 2, 1, 2, 1.
            EXPECT_EQ(s->hairs(EyeSide::Right)[i]->imageName(), left[i]->imageName()) << "slot " << i;
            if (i > 0) {
                EXPECT_NE(left[i]->imageName(), left[i - 1]->imageName()) << "slot " << i;
            }
        }
    }
}

TEST_F(IrritationOperation, TheTrayComesFromTheOtherSideAndAStrayHairPopsBack) {
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        Scene* s = openDripped(3);
        d_.openView(e);
        EXPECT_TRUE(s->operationActive());
        EXPECT_EQ(d_.tool(irritation::kTweezers)->color(), TreatmentFrame::kUsable);
        EXPECT_EQ(d_.tool(irritation::kCottonBud)->color(), TreatmentFrame::kUsable);
        const int buttons = d_.w.timesPlayed("sfx/button");
        const lantern::Vec2 lead = d_.holdTweezers();
        EXPECT_EQ(d_.w.timesPlayed("sfx/button") - buttons, 1) << "picked up with a click";
        ASSERT_NE(s->tweezers().tray(), nullptr);
        // Comparing the two truths covers both sides in one line: for the left eye the tray stands
        // to the right of the view, for the right eye it does not.
        EXPECT_EQ(centreOf(s->tweezers().tray()).x > centreOf(s->views().view(e)).x, e == EyeSide::Left);
        lantern::Sprite* hair = s->hairs(e)[3];
        // The slot's place is remembered before the hair is touched, because a stray hair must
        // return to exactly this point.
        const lantern::Vec2 from = hair->position();
        d_.slide(centreOf(hair) - lead);
        // Moving the tip onto the hair is enough to take it; no further press is made.
        EXPECT_EQ(s->tweezers().heldSlot(), 3);
        EXPECT_TRUE(d_.w.played("sfx/pinset"));
        EXPECT_EQ(d_.tool(irritation::kTweezers)->imageName(), "SceneIritasi3_Operasi/AlatPinset2.png");
        d_.slide({GlobalVar::winSize.width / 2, 700});
        EXPECT_NE(hair->position(), from) << "it hangs from the tip";
        d_.lift({GlobalVar::winSize.width / 2, 700});
        // The hair is back in its slot at the release itself, and just its size still has to grow.
        EXPECT_EQ(hair->position(), from);
        EXPECT_EQ(hair->tag(), TweezersTray::kLoose);
        EXPECT_LT(hair->scale(), 1) << "it regrows in place";
        EXPECT_EQ(d_.tool(irritation::kTweezers)->imageName(), "IconPinset.png");
        d_.w.seconds(0.3f);
        EXPECT_FLOAT_EQ(hair->scale(), 1);
        EXPECT_TRUE(s->views().isShown(e));
        // Into the tray, all five: the tray and the hairs leave, frozen until they have gone.
        d_.lift(d_.pickHairs(e));
        // The stray hair is among these: it was loose again after popping back, so pickHairs took
        // it with the others.
        EXPECT_EQ(tagged(s->hairs(e), TweezersTray::kInTray), irritation::kHairs);
        EXPECT_TRUE(s->hairsDone());
        EXPECT_TRUE(s->isFrozen());
        d_.w.seconds(1.7f);
        EXPECT_EQ(s->tweezers().tray(), nullptr);
        // Hairs that have left are hidden, not destroyed, so the list still holds them and can be
        // checked.
        for (const lantern::Sprite* h : s->hairs(e)) EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(s->isFrozen());
        EXPECT_TRUE(s->views().isShown(e)) << "the fluid is still there";
    }
}

TEST_F(IrritationOperation, EachSpotTakes88MovesAndSoundsDoneOnce) {
    Scene* s = openDripped(4);
    d_.openView(EyeSide::Left);
    const int dones = d_.w.timesPlayed("sfx/done_effect1");
    // The lead is measured once while the bud is held and stays right for all the rubbing, as the
    // finger is not lifted in between.
    const lantern::Vec2 lead = d_.holdCottonBud();
    EXPECT_TRUE(d_.tool(irritation::kCottonBud)->flippedX());
    lantern::Sprite* spot = s->spots(EyeSide::Left)[1];
    d_.rub(EyeSide::Left, 1, 87, lead);
    // Each move takes 2 from the strength, so 87 moves leave 255 - 174 = 81, and the opacity shows
    // the same number.
    EXPECT_EQ(s->cottonBud().strength(1), 81);
    EXPECT_EQ(spot->opacity(), 81);
    EXPECT_EQ(spot->tag(), CottonBud::kPresent);
    d_.rub(EyeSide::Left, 1, 1, lead);
    // Move 88 brings the strength to 79, and the spot is wiped at once: its opacity jumps from 81
    // to 0 instead of fading on.
    EXPECT_EQ(spot->tag(), CottonBud::kWiped);
    EXPECT_EQ(spot->opacity(), 0);
    // Rubbing on over a wiped spot must change nothing, above all not sound the finishing effect
    // again.
    d_.rub(EyeSide::Left, 1, 10, lead);
    EXPECT_EQ(d_.w.timesPlayed("sfx/done_effect1") - dones, 1);
    d_.lift({0, 0});
    EXPECT_FALSE(d_.tool(irritation::kCottonBud)->flippedX());
    // The bud hangs in the fourth place of the tool panel, index 3.
    EXPECT_EQ(d_.tool(irritation::kCottonBud)->position(), s->toolPanelPart().tools()[3].home);
}

TEST_F(IrritationOperation, OneSpotLeftKeepsTheViewOpenAfterTheTrayHasGone) {
    Scene* s = openDripped(1);
    d_.openView(EyeSide::Right);
    d_.lift(d_.pickHairs(EyeSide::Right));
    d_.w.seconds(1.7f);
    ASSERT_EQ(s->tweezers().tray(), nullptr);
    const lantern::Vec2 lead = d_.holdCottonBud();
    // 90 moves are two more than a spot needs, so spots 0 to 2 are surely gone and just number 3
    // remains.
    for (int i = 0; i < 3; ++i) d_.rub(EyeSide::Right, i, 90, lead);
    d_.lift({0, 0});
    d_.w.seconds(1);
    EXPECT_TRUE(s->views().isShown(EyeSide::Right));
    EXPECT_TRUE(s->operationActive());
    // The last spot: the view closes on the cotton bud's release.
    d_.holdCottonBud();
    d_.rub(EyeSide::Right, 3, 90, lead);
    // The work is complete here, but the view waits for the finger to lift, so that the bud is not
    // taken away in mid-rub.
    EXPECT_TRUE(s->views().isShown(EyeSide::Right));
    d_.lift({0, 0});
    EXPECT_TRUE(s->isFrozen());
    // The operation counts as over at the release, although the view is still closing and input
    // stays frozen until it has gone.
    EXPECT_FALSE(s->operationActive());
    EXPECT_EQ(d_.tool(irritation::kTweezers)->color(), TreatmentFrame::kUnusable);
    EXPECT_EQ(d_.tool(irritation::kCottonBud)->color(), TreatmentFrame::kUnusable);
    d_.w.seconds(2);
    EXPECT_FALSE(s->views().isShown(EyeSide::Right));
    EXPECT_FALSE(s->isFrozen());
    EXPECT_FALSE(s->eyelid(EyeSide::Right)->isVisible()) << "an examined eye stays open";
    // The bud keeps one strength for each spot number and both views share them, so they have to
    // be refilled or the second eye would start with its spots already wiped.
    EXPECT_EQ(s->cottonBud().strength(3), 255) << "full again for the other view";
    // The first view's closing leaves the examination running.
    EXPECT_EQ(d_.tool(irritation::kMagnifier)->color(), TreatmentFrame::kUsable);
    EXPECT_EQ(d_.tool(irritation::kMagnifier)->position(), s->toolPanelPart().tools()[1].home);
    // Tick 0 belongs to the drops. The other three wait for the second eye.
    for (int t : {1, 2, 3}) EXPECT_FALSE(s->tick(t)->isVisible());
    d_.w.seconds(4);
    EXPECT_EQ(s->resultPanel(), nullptr);
    // Only the other eye opens now.
    d_.press(centreOf(d_.tool(irritation::kMagnifier)));
    d_.slide(centreOf(s->eyeB()));
    // The magnifier can still be picked up and carried, since the left eye needs it; it is the
    // finished right eye that refuses to open.
    EXPECT_EQ(s->carried(), Scene::Carried::Magnifier);
    d_.lift(centreOf(s->eyeB()));
    d_.w.seconds(0.6f);
    EXPECT_FALSE(s->views().isShown(EyeSide::Right));
}

TEST_F(IrritationOperation, BothEyesInEitherOrderEndInTheResult) {
    struct Case {
        int patient;
        EyeSide first;
        lantern::Size screen;
    };
    // The cases mix both orders of the eyes, both screen shapes, and patient 2, whose mouth
    // pictures differ.
    const Case cases[] = {
        {2, EyeSide::Right, {1024, 768}}, {6, EyeSide::Left, {1024, 768}}, {3, EyeSide::Right, {1920, 1080}}};
    for (const Case& c : cases) {
        IrritationWorld d(c.screen);
        Scene* s = d.open(c.patient);
        d.dripBothEyes();
        // The first eye goes hairs first and spots last; the second below reverses this, so both
        // ways of closing a view are played.
        d.operate(c.first);
        EXPECT_EQ(s->resultPanel(), nullptr);
        // The second eye with the spots first: the view closes once the tray has gone.
        d.openView(otherEye(c.first));
        d.rubAll(otherEye(c.first));
        d.lift({0, 0});
        // All spots are gone and the bud is released, yet the hairs are still loose, so the view
        // has to stay.
        EXPECT_TRUE(s->views().isShown(otherEye(c.first)));
        d.lift(d.pickHairs(otherEye(c.first)));
        d.w.seconds(1.6f);
        // This is the time in which the tray leaves and the view closes, with no further gesture
        // from the child.
        EXPECT_TRUE(s->isFrozen());
        d.w.seconds(1.4f);
        for (int t : {1, 2, 3}) EXPECT_TRUE(s->tick(t)->isVisible()) << "patient " << c.patient;
        for (int t = 0; t < irritation::kToolCount; ++t)
            EXPECT_EQ(s->toolIcon(ToolIndex(t))->color(), TreatmentFrame::kUnusable);
        EXPECT_TRUE(s->isFrozen()) << "the magnifier's return does not unfreeze the finishing";
        // The ticks come first and the result follows later: absent 3 s after the last hair,
        // present at 4.5 s.
        EXPECT_EQ(s->resultPanel(), nullptr);
        d.w.seconds(1.5f);
        ASSERT_NE(s->resultPanel(), nullptr);
        // The mouth has changed from index 1, shown at the start, to index 0.
        EXPECT_EQ(s->mouth()->imageName(), c.patient == 2 ? CustomVar::MulutCemanis[0] : CustomVar::Mulut[0]);
        const auto effects = d.w.effects();
        // The slash anchors the file name, and ends_with leaves the folder before it open.
        const std::string cheer = "/chara_yeah" + std::to_string(c.patient);
        EXPECT_TRUE(
            std::any_of(effects.begin(), effects.end(), [&](const std::string& e) { return e.ends_with(cheer); }));
        // Patients are numbered from 1 but stored from 0: patient 2 is entry 1 here and is saved
        // under "done1".
        EXPECT_EQ(CustomVar::patientDone[size_t(c.patient - 1)], 1);
        EXPECT_EQ(ZuvoUserData::LoadIntData("done" + std::to_string(c.patient - 1), 0), 1);
        for (int t = 0; t < irritation::kToolCount; ++t)
            EXPECT_LT(centreOf(s->toolIcon(ToolIndex(t))).y, 0) << "slid away, tool " << t;
        d.w.seconds(1);
        EXPECT_FALSE(s->isFrozen()) << "the result's buttons work";
    }
}

}  // namespace
