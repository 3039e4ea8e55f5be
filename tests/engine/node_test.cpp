// Node: z-order, drawing order, cascading appearance, bounds, space conversion, lifecycle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core_test_support.h"
#include "lantern/actions.h"
#include "lantern/layer.h"
#include "lantern/menu.h"

using namespace lantern;
using coretest::Probe;

namespace {

// Builds small node trees and checks what they report: child order, drawing order, displayed
// opacity and colour, bounds, converted points and lifecycle events. Order is read through
// childNames or through a journal, a list of strings that Probe nodes share and append to as they
// are drawn or enter and leave the scene. Most trees stand alone, and only the lifecycle test puts
// one into a running scene. Geometry is compared with a small tolerance, since rotation and
// scaling round in floating point.
std::vector<std::string> childNames(const Node& n) {
    std::vector<std::string> out;
    for (auto& c : n.children()) out.push_back(c->name());
    return out;
}

NodePtr named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

TEST(Node, EqualZKeepsOrderOfAdding) {
    auto root = Node::create();
    struct {
        const char* name;
        int z;
    } adds[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", 0}};
    for (auto& a : adds) root->addChild(named(a.name), a.z);
    // Lowest z first: b and e at -1, then a, d and f at 0, then c at 2. Within each group the
    // order is that of adding.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "e", "a", "d", "f", "c"}));

    // Raising one to the top and lowering another re-sorts; ties still go by order of adding.
    root->childByName("a")->setLocalZOrder(2);
    root->childByName("c")->setLocalZOrder(-1);
    // c joins b and e at -1 and lands between them, because it was added after b and before e; the
    // time of the z change does not count. a was added first but is now alone at 2, so it comes
    // last.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "c", "e", "d", "f", "a"}));
}

TEST(Node, VisitDrawsNegativeZFirstThenSelfThenTheRest) {
    auto journal = std::make_shared<std::vector<std::string>>();
    auto parent = Node::make<Probe>(journal);
    parent->setName("parent");
    struct {
        const char* name;
        int z;
    } kids[] = {{"front", 1}, {"back", -2}, {"zero", 0}, {"behind", -1}};
    // The children are added out of z order on purpose, so the journal can match only if drawing
    // follows z.
    for (auto& k : kids) {
        auto p = Node::make<Probe>(journal);
        p->setName(k.name);
        parent->addChild(p, k.z);
    }
    auto hidden = Node::make<Probe>(journal);
    hidden->setName("hidden");
    hidden->setVisible(false);
    // With the highest z it would be drawn last, so a visible "hidden:draw" would show at the end
    // of the journal.
    parent->addChild(hidden, 5);

    parent->visit({});
    // The parent draws itself between its negative children and the rest; a child at z 0 therefore
    // lies on top of its parent.
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"back:draw", "behind:draw", "parent:draw", "zero:draw", "front:draw"}));
}

TEST(Node, OpacityAndColourCascade) {
    auto parent = Node::make<Probe>();
    auto child = Node::make<Probe>();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});

    // Opacities multiply as shares of 255: 128 * 128 / 255 is about 64. Colours do the same per
    // channel, so red is 255 * 128 / 255 = 128 and green is 0 * 255 / 255 = 0.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{128, 0, 128}));
    parent->visit({});
    // The displayed values are what draw must receive, so the visit checks them a second time
    // through what each Probe recorded.
    EXPECT_EQ(parent->lastOpacity, 128);
    EXPECT_EQ(child->lastOpacity, 64);
    EXPECT_EQ(child->lastColor, (Color3B{128, 0, 128}));

    // The switch is on the parent and concerns what it passes down. The child then shows its own
    // values unchanged.
    parent->setCascadeOpacity(false);
    parent->setCascadeColor(false);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (Color3B{128, 255, 255}));
    parent->visit({});
    EXPECT_EQ(child->lastOpacity, 128);
    EXPECT_EQ(child->lastColor, (Color3B{128, 255, 255}));
}

TEST(Node, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Size size;
        Vec2 anchor;
        Vec2 position;
        float sx, sy, rotation;
        bool ignoreAnchor;
        Rect expected;
    } cases[] = {
        {"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, false, {10, 20, 100, 50}},
        {"centred", {100, 50}, {0.5f, 0.5f}, {200, 100}, 1, 1, 0, false, {150, 75, 100, 50}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {200, 100}, 2, 0.5f, 0, false, {100, 87.5f, 200, 25}},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, {200, 100}, 1, 1, 90, false, {175, 50, 50, 100}},
        {"quarter turn about a corner", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, false, {0, -100, 50, 100}},
        {"anchor ignored", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {10, 20, 100, 50}},
        {"mirrored by negative scale", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, false, {-100, 0, 100, 50}},
    };
    // Scaled about the anchor: the left edge is 200 - 0.5 * 100 * 2 = 100 and the bottom 100 - 0.5
    // * 50 * 0.5 = 87.5. Quarter turn about a corner: clockwise, (100, 0) goes to (0, -100) and
    // (0, 50) to (50, 0), so the box spans 0..50 x -100..0.
    for (auto& c : cases) {
        auto n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        // When set, the position places the lower left corner instead of the anchor point, which
        // is why that case starts at (10, 20) although its anchor is the middle.
        n->setIgnoreAnchorForPosition(c.ignoreAnchor);
        Rect b = n->boundingBox();
        EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3) << c.what;
        EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3) << c.what;
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3) << c.what;
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3) << c.what;
    }
}

TEST(Node, RotationIsClockwise) {
    auto n = Node::create();
    n->setRotation(90);
    Vec2 p = n->convertToWorldSpace({10, 0});  // pointing right turns to pointing down
    // y grows upwards, so a clockwise quarter turn takes (10, 0) to (0, -10). A counter-clockwise
    // one would give +10.
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(Node, SpaceConversionRoundTrips) {
    auto a = Node::create();
    a->setPosition(300, 200);
    a->setRotation(30);
    // Uneven scale under a rotated child skews the space, so the round trip needs the full inverse
    // of both nodes. Undoing angles and scales one by one in the wrong order would miss.
    a->setScale(1.5f, 0.75f);
    auto b = Node::create();
    b->setContentSize({80, 40});
    b->setAnchorPoint({0.25f, 0.75f});
    b->setPosition(-40, 60);
    b->setRotation(-110);
    b->setScale(0.6f);
    a->addChild(b);

    for (Vec2 world : {Vec2{0, 0}, Vec2{512, 384}, Vec2{-100, 900}, Vec2{1023.5f, 1}}) {
        Vec2 back = b->convertToWorldSpace(b->convertToNodeSpace(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        // The AR pair measures from the anchor point instead of the lower left corner. For b that
        // point is (0.25 * 80, 0.75 * 40) = (20, 30) in its content.
        Vec2 backAR = b->convertToWorldSpaceAR(b->convertToNodeSpaceAR(world));
        EXPECT_NEAR(backAR.x, world.x, 1e-3);
        EXPECT_NEAR(backAR.y, world.y, 1e-3);
    }
    // The anchor point itself sits at the node's position in the parent.
    Vec2 anchorWorld = b->convertToWorldSpaceAR({0, 0});
    Vec2 expected = a->convertToWorldSpace(b->position());
    // b's position is given in a's space, so taking it through a alone must reach the same world
    // point.
    EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3);
    EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3);
    // A point in the middle of b's content lies inside its world bounds.
    EXPECT_TRUE(b->worldBoundingBox().contains(b->convertToWorldSpace({40, 20})));
}

TEST(Node, LooksUpChildrenByTagAndName) {
    auto root = Node::create();
    root->addChild(named("x"), 0, 7);
    root->addChild(named("y"), 0, 8);
    ASSERT_NE(root->childByTag(8), nullptr);
    EXPECT_EQ(root->childByTag(8)->name(), "y");
    EXPECT_EQ(root->childByName("x")->tag(), 7);
    EXPECT_EQ(root->childByTag(9), nullptr);
    EXPECT_EQ(root->childByName("z"), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->childByName("x"), nullptr);
}

TEST(Node, AddingTwiceOrNullIsRefused) {
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    // The child already has a parent, so the second add must change nothing: it neither moves the
    // child nor lists it twice. Adding null is likewise ignored.
    b->addChild(child);
    b->addChild(nullptr);
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_EQ(b->childCount(), 0u);
}

TEST(Node, LifecycleHooksFollowTheTree) {
    coretest::World w;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto parent = Node::make<Probe>(journal);
    parent->setName("p");
    auto child = Node::make<Probe>(journal);
    child->setName("c");
    parent->addChild(child);
    EXPECT_TRUE(journal->empty());  // nothing runs while detached

    w.scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->stage(), &w.stage);
    // Enter reaches the whole subtree, parent first, before the first entered call. A node can
    // thus rely in its entered hook on its children having had their enter.
    EXPECT_EQ(*journal, (std::vector<std::string>{"p:enter", "c:enter", "p:entered", "c:entered"}));

    journal->clear();
    // The local pointers keep both nodes alive after the removal, so their state can still be
    // checked.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->stage(), nullptr);
    // Leaving runs through the whole subtree before the first exit, again with the parent ahead of
    // the child.
    EXPECT_EQ(*journal, (std::vector<std::string>{"p:leaving", "c:leaving", "p:exit", "c:exit"}));
}

TEST(Node, EachClassNamesItsType) {
    EXPECT_EQ(Node::create()->typeName(), "Node");
    EXPECT_EQ(Layer::create()->typeName(), "Layer");
    EXPECT_EQ(Scene::create()->typeName(), "Scene");
    EXPECT_EQ(Menu::create()->typeName(), "Menu");
    EXPECT_EQ(MenuItemImage::create(Node::create(), nullptr, nullptr)->typeName(), "MenuItemImage");
    // A toggle without sub-items can still be created.
    EXPECT_EQ(MenuItemToggle::create({}, nullptr)->typeName(), "MenuItemToggle");
}

TEST(Node, LayersAndScenesFillTheVisibleArea) {
    Stage stage(Size{1920, 1080});
    auto layer = Layer::create();
    // The visible height is 768 units and the width follows the stage's shape: 768 * 1920 / 1080
    // is about 1365.33.
    EXPECT_NEAR(layer->contentSize().width, 768.0f * 1920 / 1080, 1e-3);
    EXPECT_EQ(layer->contentSize().height, 768);
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox().origin, (Vec2{10, 20}));  // anchor ignored for placement
}
