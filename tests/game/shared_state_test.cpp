// Shared state and helpers: random range, zero-padded labels, anchors, child placement, the
// patient image tables and the initial values.
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "game_test_support.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/random.h"
#include "lantern/sprite.h"

namespace {

// Checks the static helpers of GlobalVar and the static tables and values of CustomVar, mostly by
// calling one and comparing the result with figures worked out by hand. The random tests seed the
// generator first, so their draws repeat from run to run. The layout tests build bare nodes and
// need no screen, except the cleanup test, which puts its layer into a running scene. CustomVar is
// shared by the whole program, so the reset test dirties it and then checks that the starting
// values return.
TEST(GlobalVarRandom, SingleValueRangeAlwaysGivesThatValue) {
    lantern::random::seed(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GlobalVar::getRandom(3, 3), 3);
}

// Both ends of the range can be drawn. The assertions keep each value within 1 to 6, so six
// different values in the set means that none was missed.
TEST(GlobalVarRandom, OneToSixYieldsEveryValueAndNothingElse) {
    lantern::random::seed(11);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        int v = GlobalVar::getRandom(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

struct LabelCase {
    int value, digits;
    const char* expected;
};

// The digit count is a minimum width for 1 to 4: 7 at width 3 gives "007", while 123 at width 2
// keeps all its digits. The label starts with other text, so a call that did nothing would fail.
TEST(GlobalVarLabel, PadsToTheWidth) {
    const LabelCase cases[] = {
        {7, 1, "7"},       {7, 2, "07"},    {12, 2, "12"},       {7, 3, "007"},   {42, 3, "042"},
        {123, 2, "123"},   {123, 3, "123"}, {5, 4, "0005"},      {55, 4, "0055"}, {555, 4, "0555"},
        {5555, 4, "5555"}, {0, 3, "000"},   {99999, 4, "99999"},
    };
    for (const auto& c : cases) {
        auto label = lantern::Label::create("unchanged", "", 20);
        GlobalVar::setLabelWithValue(label.get(), c.value, c.digits);
        EXPECT_EQ(label->string(), c.expected) << c.value << " in " << c.digits;
    }
}

// Widths outside 1 to 4 are ignored: the old text stays, and the value is not written unpadded.
TEST(GlobalVarLabel, OtherWidthsLeaveTheLabel) {
    for (int digits : {0, 5, -1}) {
        auto label = lantern::Label::create("before", "", 20);
        GlobalVar::setLabelWithValue(label.get(), 5, digits);
        EXPECT_EQ(label->string(), "before") << digits;
    }
}

// The box spans 200 to 400 by 250 to 350. Moving the anchor to the middle of the bottom edge must
// therefore move the position down to y = 250 for the box to stay put.
TEST(GlobalVarLayout, SetAnchorKeepsTheScreenPlace) {
    auto n = lantern::Node::create();
    n->setContentSize({200, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(300, 300);
    lantern::Rect before = n->boundingBox();
    GlobalVar::setAnchor(n.get(), {0.5f, 0});
    EXPECT_EQ(n->position(), lantern::Vec2(300, 250));
    EXPECT_EQ(n->boundingBox(), before);
}

// The parent's lower left corner is at (350, 270), so without keep the child gets (420 - 350, 310
// - 270) = (70, 40). With keep, its own coordinates are shifted by half the parent's size: (420 +
// 50, 310 + 30) = (470, 340).
TEST(GlobalVarLayout, AddChildFromParentBothForms) {
    struct Case {
        bool keep;
        lantern::Vec2 expected;
    };
    // Parent 100 x 60 at (400, 300); child at (420, 310).
    for (Case c : {Case{false, {70, 40}}, Case{true, {470, 340}}}) {
        auto parent = lantern::Node::create();
        parent->setContentSize({100, 60});
        parent->setAnchorPoint({0.5f, 0.5f});
        parent->setPosition(400, 300);
        auto child = lantern::Node::create();
        child->setPosition(420, 310);
        lantern::Node* raw = child.get();
        GlobalVar::addChildFromParent(child, parent.get(), c.keep);
        EXPECT_EQ(raw->parent(), parent.get());
        EXPECT_EQ(raw->position(), c.expected) << c.keep;
        // Only the form without keep preserves the place on screen.
        if (!c.keep) {
            EXPECT_EQ(raw->convertToWorldSpace({}), lantern::Vec2(420, 310));
        }
    }
}

TEST(GlobalVarLayout, AddChildFromParentWithZOrder) {
    auto parent = lantern::Node::create();
    parent->setContentSize({10, 10});
    auto child = lantern::Node::create();
    lantern::Node* raw = child.get();
    // The int argument selects the z-order form. It shifts by half the parent's size, like the
    // keep form, so (0, 0) becomes (5, 5).
    GlobalVar::addChildFromParent(child, parent.get(), 7);
    EXPECT_EQ(raw->localZOrder(), 7);
    EXPECT_EQ(raw->position(), lantern::Vec2(5, 5));
}

TEST(GlobalVarLayout, LayerCleanupStopsLayerAndDirectChildrenOnly) {
    gametest::World world;
    auto layer = lantern::Node::create();
    auto child = lantern::Node::create();
    auto grandchild = lantern::Node::create();
    lantern::Node* c = child.get();
    lantern::Node* g = grandchild.get();
    child->addChild(grandchild);
    layer->addChild(child);
    world.stage().runScene(lantern::Scene::create());
    world.stage().runningScene()->addChild(layer);
    // No frame is run after this, so the five-second actions cannot end by themselves, and any
    // that are gone were stopped by the cleanup.
    for (lantern::Node* n : {layer.get(), c, g}) {
        n->runAction(lantern::moveBy(5, {10, 0}));
        n->schedule([](float) {}, "tick", 1);
    }
    GlobalVar::layerCleanup(layer.get());
    EXPECT_EQ(layer->runningActionCount(), 0u);
    EXPECT_EQ(c->runningActionCount(), 0u);
    EXPECT_FALSE(c->isScheduled("tick"));
    EXPECT_EQ(g->runningActionCount(), 1u);
    EXPECT_TRUE(g->isScheduled("tick"));
}

// The paired tables hold two images per id, A at the even index and B at the odd: index 11 gives
// 11 / 2 + 1 = 6 and B. Badan has one image per id, so index 5 is number 6.
TEST(CustomVarTables, NamesFollowTheIdAndPairing) {
    EXPECT_EQ(CustomVar::Mata[2], "SceneChara/Mata2CemanisA.png");
    EXPECT_EQ(CustomVar::Mata[3], "SceneChara/Mata2CemanisB.png");
    EXPECT_EQ(CustomVar::Badan[5], "SceneChara/Badan6Shinta.png");
    EXPECT_EQ(CustomVar::Badan[0], "SceneChara/Badan1Ali.png");
    EXPECT_EQ(CustomVar::KelopakNew[11], "SceneChara/Kelopak6ShintaB.png");
    EXPECT_EQ(CustomVar::IritasiNew[6], "SceneChara/Iritasi4MilaA.png");
    EXPECT_EQ(CustomVar::MataMalas[9], "SceneChara/MataMalas5TitoB.png");
    EXPECT_EQ(CustomVar::Mulut[1], "SceneChara/Mulut2Kesakitan.png");
    EXPECT_EQ(CustomVar::MulutCemanis[2], "SceneChara/Mulut3CemanisKaget.png");
}

// Several starting values are not zero, such as 1.15 for the pupil scales and -1 for indexFrame,
// so clearing everything to zero would not pass.
TEST(CustomVarState, ResetRestoresTheInitialValues) {
    CustomVar::IdPelanggan = 4;
    CustomVar::patient = {1, 2, 3};
    CustomVar::ItemDone[2] = 1;
    CustomVar::indexFrame = 3;
    CustomVar::rabunState = 2;
    CustomVar::scalePupilKiri = 2;
    CustomVar::pathScale = "_scaled";
    CustomVar::reset();
    EXPECT_EQ(CustomVar::IdPelanggan, 1);
    EXPECT_EQ(CustomVar::patient, (std::array<int, 3>{10, 10, 10}));
    EXPECT_EQ(CustomVar::ItemDone, (std::array<int, 5>{}));
    EXPECT_EQ(CustomVar::indexFrame, -1);
    EXPECT_EQ(CustomVar::rabunState, 1);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKiri, 1.15f);
    EXPECT_FLOAT_EQ(CustomVar::scalePupilKanan, 1.15f);
    EXPECT_EQ(CustomVar::pathScale, "");
    EXPECT_EQ(CustomVar::lastRandom, 0);
}

}  // namespace
