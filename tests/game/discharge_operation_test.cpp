// The eye-discharge operation views played headless: what each view holds, the magnifier's
// flight, the laser's burn and its cancel, the tray and the stones, the closing, and the end of
// the examination in either order.
#include <gtest/gtest.h>

#include <algorithm>

#include "discharge_fixture.h"
#include "lantern/assets_report.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

using namespace dischargetest;

// Holds one world per test at the default screen size. The tests open a scene in it, mostly
// through openWiped, since the magnifier, and with it the laser and the tweezers, stays out of
// reach until the globs are gone.
class DischargeOperation : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_ASSET_TREE(); }
    // Opened with the globs wiped, so the magnifier is usable.
    Scene* openWiped(int patient = 1) {
        Scene* s = d_.open(patient);
        d_.wipeAll();
        return s;
    }
    DischargeWorld d_;
};

// Counts the items with the given tag, so despite its name it also counts finished ones when asked
// for tag 2. Tag 1 marks a germ still to be burnt or a stone not yet in the tray; 2 marks a burnt
// germ or a stone put in the tray.
int alive(const std::vector<lantern::Sprite*>& items, int tag = 1) {
    return int(std::count_if(items.begin(), items.end(), [tag](const lantern::Sprite* i) { return i->tag() == tag; }));
}

TEST_F(DischargeOperation, EachViewHoldsThreeGermsAndFiveStonesBySlot) {
    for (int p = 1; p <= 6; ++p) {
        Scene* s = d_.open(p);
        for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
            EXPECT_EQ(alive(s->viewGerms(e)), 3) << "patient " << p;
            // A view may hold more germ sprites than the three alive ones; the others must be
            // hidden, or the child would see germs that cannot be burnt.
            for (const lantern::Sprite* g : s->viewGerms(e)) EXPECT_EQ(g->isVisible(), g->tag() == 1);
            EXPECT_EQ(alive(s->stones(e)), 5);
            EXPECT_FALSE(s->views().view(e)->isVisible());
        }
        for (size_t i = 0; i < 5; ++i) {
            const std::string image = s->stones(EyeSide::Left)[i]->imageName();
            EXPECT_TRUE(image == "Belek3BersihkanBelek/Batu1.png" || image == "Belek3BersihkanBelek/Batu2.png");
            // The two eyes must have the same stone image in the same slot, whichever of the two
            // images the slot uses.
            EXPECT_EQ(s->stones(EyeSide::Right)[i]->imageName(), image) << "slot " << i;
        }
    }
}

TEST_F(DischargeOperation, MagnifierGreyBeforeWipingAndFliesInAfter) {
    Scene* s = d_.open(1);
    d_.press(centreOf(d_.tool(discharge::kMagnifier)));
    d_.slide(centreOf(s->eyeB()));
    // The press and the slide that would normally pick the tool up are both made, so nothing in
    // hand means that the grey magnifier refused them.
    EXPECT_EQ(s->carried(), Scene::Carried::None) << "not before the globs are gone";
    d_.lift(centreOf(s->eyeB()));
    d_.wipeAll();
    // Let go away from the eyes: back home in 0.25 s.
    d_.press(centreOf(d_.tool(discharge::kMagnifier)));
    d_.slide({150, 600});
    // The icon turns into the tool's own image while it is carried and turns back once it is home.
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->imageName(), OperationView::kToolImage);
    d_.lift({150, 600});
    // The scene is frozen for the flight home, so the test has to wait past 0.25 s before it picks
    // the magnifier up again.
    EXPECT_TRUE(s->isFrozen());
    d_.w.seconds(0.3f);
    EXPECT_FALSE(s->isFrozen());
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->imageName(), OperationView::kIconImage);
    d_.openView(EyeSide::Right);
    lantern::Sprite* view = s->views().view(EyeSide::Right);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FLOAT_EQ(view->scale(), 1);
    EXPECT_EQ(view->position(), GlobalVar::design(759, 250));
    EXPECT_FALSE(view->flippedX());
    EXPECT_TRUE(s->views().view(EyeSide::Left)->flippedX());
    EXPECT_FALSE(s->eyelid(EyeSide::Right)->isVisible());
    EXPECT_TRUE(s->dimmer()->isVisible());
    EXPECT_FALSE(d_.tool(discharge::kMagnifier)->isVisible());
    EXPECT_EQ(d_.tool(discharge::kLaser)->color(), TreatmentFrame::kUsable);
    EXPECT_EQ(d_.tool(discharge::kTweezers)->color(), TreatmentFrame::kUsable);
    // The pipette is grey although no drop has been given yet: while a view is open only the
    // view's own tools can be used.
    EXPECT_EQ(d_.tool(discharge::kPipette)->color(), TreatmentFrame::kUnusable);
    EXPECT_FALSE(s->isFrozen());
}

TEST_F(DischargeOperation, HoldingTheDotOnAGermBurnsItAndMovingOffBeforeCancels) {
    Scene* s = openWiped(4);
    d_.openView(EyeSide::Left);
    const lantern::Vec2 lead = d_.holdLaser();
    lantern::Sprite* germ = nullptr;
    // Takes the first germ that is alive, as the hidden ones cannot be burnt.
    for (lantern::Sprite* g : s->viewGerms(EyeSide::Left)) {
        if (!germ && g->tag() == 1) germ = g;
    }
    ASSERT_NE(germ, nullptr);
    // Off again after 1 s: alive, the dot black.
    d_.slide(d_.fingerOnGerm(lead, germ));
    EXPECT_TRUE(s->laser().isAiming());
    d_.w.seconds(1);
    EXPECT_GT(s->laser().dot()->color().r, 0) << "reddening";
    d_.slide({900, 150});
    // With the first second this makes 2 s, more than the 1.5 s a burn takes, so a timer that ran
    // on after the dot moved off would have burnt the germ.
    d_.w.seconds(1);
    EXPECT_EQ(germ->tag(), 1);
    EXPECT_TRUE(germ->isVisible());
    EXPECT_EQ(s->laser().dot()->color(), lantern::Color3B(0, 0, 0));
    EXPECT_FALSE(d_.w.played("sfx/laser"));
    // Held for 1.5 s: the beam flashes (frozen), the germ bursts and is gone.
    d_.slide(d_.fingerOnGerm(lead, germ));
    // Stops 0.05 s short of the burn, and the next wait ends 0.05 s after it, which also shows
    // that the second hold counts from zero.
    d_.w.seconds(1.45f);
    EXPECT_FALSE(s->laser().beam()->isVisible());
    d_.w.seconds(0.1f);
    EXPECT_TRUE(s->laser().beam()->isVisible());
    EXPECT_TRUE(s->isFrozen());
    EXPECT_EQ(d_.w.timesPlayed("sfx/laser"), 1);
    EXPECT_FALSE(germ->isVisible());
    d_.w.seconds(0.2f);
    EXPECT_FALSE(s->laser().beam()->isVisible());
    EXPECT_FALSE(s->isFrozen());
    // The germ is already hidden when the beam flashes; its tag is checked once the flash is over
    // and the scene is free again.
    EXPECT_EQ(germ->tag(), 2);
    EXPECT_EQ(alive(s->viewGerms(EyeSide::Left)), 2);
    // The dot has not moved from the burnt germ, and 2 s would be enough for another burn.
    d_.w.seconds(2);
    EXPECT_EQ(d_.w.timesPlayed("sfx/laser"), 1) << "a burnt germ is not burnt again";
    d_.lift({0, 0});
    EXPECT_FALSE(s->laser().dot()->isVisible());
    EXPECT_EQ(d_.tool(discharge::kLaser)->imageName(), "IconLaser.png");
}

TEST_F(DischargeOperation, TrayFromTheOppositeSideAndAStrayStoneGoesBack) {
    for (EyeSide e : {EyeSide::Left, EyeSide::Right}) {
        Scene* s = openWiped(5);
        d_.openView(e);
        const lantern::Vec2 lead = d_.holdTweezers();
        ASSERT_NE(s->tweezers().tray(), nullptr);
        const float trayX = centreOf(s->tweezers().tray()).x;
        const float viewX = centreOf(s->views().view(e)).x;
        // The left eye's view has the tray to its right and the right eye's view has it to its
        // left.
        EXPECT_EQ(trayX > viewX, e == EyeSide::Left) << "opposite the view";
        lantern::Sprite* stone = s->stones(e)[2];
        // Kept in the stone's own parent coordinates, to compare with after the stone has been
        // dropped.
        const lantern::Vec2 from = stone->position();
        d_.slide(centreOf(stone) - lead);
        EXPECT_EQ(s->tweezers().heldSlot(), 2);
        EXPECT_TRUE(d_.w.played("sfx/pinset"));
        // Mid-width near the top of the screen, a place that is not the tray.
        d_.slide({GlobalVar::winSize.width / 2, 700});
        d_.lift({GlobalVar::winSize.width / 2, 700});
        EXPECT_EQ(stone->position(), from);
        EXPECT_EQ(stone->tag(), 1);
        // The stone is back in its place as soon as it is let go, but its scale needs a moment to
        // return to 1.
        d_.w.seconds(0.3f);
        EXPECT_FLOAT_EQ(stone->scale(), 1);
        // All five: the tray and the stones leave, the tweezers come back grey.
        d_.pickAll(e);
        // pickAll takes up the tweezers again and carries the five stones one by one, including
        // the one that went back.
        EXPECT_EQ(alive(s->stones(e), 2), 5);
        EXPECT_TRUE(s->stonesDone());
        EXPECT_EQ(d_.tool(discharge::kTweezers)->color(), TreatmentFrame::kUnusable);
        EXPECT_TRUE(s->views().view(e)->isVisible()) << "the germs are still there";
        // Time for the tray and the stones to leave. The tray pointer is null afterwards, so it
        // must be fetched anew and not kept from before.
        d_.w.seconds(1.6f);
        EXPECT_EQ(s->tweezers().tray(), nullptr);
        for (const lantern::Sprite* st : s->stones(e)) EXPECT_FALSE(st->isVisible());
        // The germs last: the view closes on the flash after the last one.
        d_.burnAll(e);
        d_.w.seconds(2.5f);
        EXPECT_FALSE(s->views().view(e)->isVisible());
        EXPECT_TRUE(s->operated(e));
        EXPECT_FALSE(s->eyelid(e)->isVisible()) << "an operated eye stays open";
        EXPECT_EQ(d_.tool(discharge::kMagnifier)->color(), TreatmentFrame::kUsable);
        // The magnifier's tick waits for the second eye; one operated eye is not enough.
        EXPECT_FALSE(s->tick(2)->isVisible());
    }
}

TEST_F(DischargeOperation, AfterBothEyesTicksTwoToFourShowTogether) {
    Scene* s = openWiped(2);
    d_.operate(EyeSide::Left);
    EXPECT_TRUE(s->operated(EyeSide::Left));
    // Only the other eye opens now.
    d_.press(centreOf(d_.tool(discharge::kMagnifier)));
    d_.slide(centreOf(s->eyeA()));
    // The magnifier can still be picked up, because the other eye needs it. It is the operated eye
    // that no longer accepts it, so no view opens after the release.
    EXPECT_EQ(s->carried(), Scene::Carried::Magnifier);
    d_.lift(centreOf(s->eyeA()));
    d_.w.seconds(0.5f);
    EXPECT_FALSE(s->views().view(EyeSide::Left)->isVisible());
    d_.operate(EyeSide::Right);
    for (int t : {2, 3, 4}) EXPECT_TRUE(s->tick(t)->isVisible());
    EXPECT_EQ(d_.tool(discharge::kMagnifier)->color(), TreatmentFrame::kUnusable);
    // The germs on the face have to go with the operations, so that the open eyes look healed.
    for (int i = 0; i < discharge::kFaceGerms; ++i) EXPECT_FALSE(s->faceGerm(i)->isVisible());
    EXPECT_EQ(s->resultPanel(), nullptr) << "the operations alone do not finish the visit";
    // The drops last finish it.
    d_.dripBothEyes(EyeSide::Right);
    d_.w.seconds(1.5f);
    ASSERT_NE(s->resultPanel(), nullptr);
    EXPECT_EQ(s->mouth()->imageName(), CustomVar::MulutCemanis[0]);
    const auto effects = d_.w.effects();
    EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [](const std::string& e) {
        // Only the end of the path is compared, so the test does not depend on the folder in front
        // of it.
        return e.ends_with("/chara_yeah2");
    })) << "Cemanis' cheer, from the voice folder";
    EXPECT_FALSE(s->eyelid(EyeSide::Left)->isVisible()) << "operated eyes stay open after their drops";
    // The saved key counts patients from 0, so done1 belongs to patient 2.
    EXPECT_EQ(ZuvoUserData::LoadIntData("done1", 0), 1);
}

// Plays the other order, drops before wiping and operations, on a wide world of its own; the
// fixture's d_ is not used.
TEST_F(DischargeOperation, DropsThenBothOperationsReachTheResultOnWide) {
    DischargeWorld wide({1920, 1080});
    Scene* s = wide.open(3);
    wide.dripBothEyes();
    wide.wipeAll();
    wide.operate(EyeSide::Left);
    // With the drops given and one eye operated, the second operation is all that is left, and it
    // alone must bring up the result.
    EXPECT_EQ(s->resultPanel(), nullptr);
    wide.operate(EyeSide::Right);
    wide.w.seconds(1.5f);
    ASSERT_NE(s->resultPanel(), nullptr);
    // Indexed from 0 like the saved keys, so patient 3 is entry 2.
    EXPECT_EQ(CustomVar::patientDone[2], 1);
}

}  // namespace
