// Menus: taps on image items, the selected image while held, disabled menus and items,
// toggles, and the menu being asked before its layer.
#include <gtest/gtest.h>

#include "engine/core_test_support.h"
#include "lantern/events.h"
#include "lantern/layer.h"
#include "lantern/menu.h"

using namespace lantern;

namespace {

// Drives menus through a test stage with touch downs, moves and ups, and reads the outcome from a
// log or a tap counter. Most tests build a MenuScreen, where two menu items sit above a layer that
// claims every touch it is offered. An entry "layer" therefore means that the menu let the touch
// pass, and an empty log means that the menu took it but no item fired. The later tests build
// smaller scenes of their own for toggles, for callbacks that tear the menu down and for items
// that change size while held.
NodePtr image(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// A layer with a swallowing listener of its own (like a game screen) and a menu on top.
struct MenuScreen {
    coretest::World world;
    LayerPtr layer = Layer::create();
    MenuPtr menu = Menu::create();
    std::shared_ptr<MenuItemImage> play, stop;
    std::vector<std::string> log;

    MenuScreen() {
        auto l = TouchListener::create();
        l->swallowTouches = true;
        // This callback and the items' callbacks capture this, so a MenuScreen has to stay where
        // it was built: a copy would keep logging into the first one.
        l->onBegan = [this](const Touch&) {
            log.push_back("layer");
            return true;
        };
        layer->addEventListener(l);
        // The images are normal, selected and disabled, in that order. The third is what the
        // disabled-item test expects to see.
        play = MenuItemImage::create(image(100, 50), image(90, 45), image(100, 50),
                                     [this](MenuItem*) { log.push_back("play"); });
        play->setPosition(200, 200);  // covers 150..250 x 175..225
        // No disabled image here. The item covers 350..450 x 175..225, well clear of play, so no
        // test point hits both.
        stop = MenuItemImage::create(image(100, 50), image(90, 45), [this](MenuItem*) { log.push_back("stop"); });
        stop->setPosition(400, 200);
        menu->addItem(play);
        menu->addItem(stop);
        layer->addChild(menu, 1);
        world.scene->addChild(layer, 0, 1);
    }
    void tap(Vec2 p) {
        world.stage.touchDown(p);
        world.stage.touchUp(p);
    }
};

}  // namespace

TEST(Menu, ItemTakesTheNormalImagesSize) {
    auto item = MenuItemImage::create(image(120, 80), image(10, 10), nullptr);
    EXPECT_EQ(item->contentSize(), (Size{120, 80}));
    ASSERT_NE(item->selectedImage(), nullptr);
    // The smaller selected image sits at the middle of the item's box: half of 120 x 80 is (60,
    // 40).
    EXPECT_EQ(item->selectedImage()->position(), (Vec2{60, 40}));  // centred
}

TEST(Menu, TapFiresTheItemAndShowsTheSelectedImageWhileHeld) {
    MenuScreen s;
    s.world.stage.touchDown({210, 205});
    EXPECT_TRUE(s.play->isSelected());
    EXPECT_TRUE(s.play->selectedImage()->isVisible());
    // Exactly one of the two images shows at a time, so the normal one must hide while the
    // selected one is up.
    EXPECT_FALSE(s.play->normalImage()->isVisible());
    s.world.stage.touchUp({210, 205});
    EXPECT_FALSE(s.play->isSelected());
    EXPECT_TRUE(s.play->normalImage()->isVisible());
    EXPECT_EQ(s.log, (std::vector<std::string>{"play"}));
}

TEST(Menu, OnlyADownAndUpOnTheSameItemIsATap) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up
        std::vector<std::string> expected;
    } cases[] = {
        {"down on one item, up on another", {{200, 200}, {400, 200}}, {}},
        {"down on an item, up on empty space", {{200, 200}, {600, 600}}, {}},
        {"off and back on before lifting", {{200, 200}, {600, 600}, {205, 200}, {205, 200}}, {"play"}},
        {"down on empty space, up on an item", {{600, 600}, {200, 200}}, {"layer"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScreen s;
        s.world.stage.touchDown(c.path.front());
        // Only the points between the first and the last are sent as moves. A two-point path sends
        // none, so the menu has to judge the release by the position of the up itself.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) s.world.stage.touchMove(c.path[i]);
        s.world.stage.touchUp(c.path.back());
        // The layer is absent from the first three cases because the menu claimed the touch at the
        // down and kept it, even though the finger left the item.
        EXPECT_EQ(s.log, c.expected);
        EXPECT_FALSE(s.play->isSelected());
        EXPECT_FALSE(s.stop->isSelected());
    }
}

TEST(Menu, MovingOffTheItemUnselectsIt) {
    MenuScreen s;
    s.world.stage.touchDown({200, 200});
    s.world.stage.touchMove({600, 600});
    EXPECT_FALSE(s.play->isSelected());
    EXPECT_TRUE(s.play->normalImage()->isVisible());
    s.world.stage.touchMove({400, 200});  // over the other item: it is not picked up
    EXPECT_FALSE(s.stop->isSelected());
    s.world.stage.touchUp({400, 200});
    // Neither item fires, and the layer gets nothing either, as the touch still belongs to the
    // menu.
    EXPECT_TRUE(s.log.empty());
}

TEST(Menu, MenuIsAskedBeforeItsLayer) {
    MenuScreen s;
    s.tap({200, 200});
    // (700, 100) is outside both items, so the menu turns it down and the layer gets it.
    s.tap({700, 100});
    EXPECT_EQ(s.log, (std::vector<std::string>{"play", "layer"}));
}

TEST(Menu, DisabledMenuOrItemIsDeaf) {
    MenuScreen s;
    s.menu->setEnabled(false);
    s.tap({200, 200});
    s.tap({400, 200});
    EXPECT_EQ(s.log, (std::vector<std::string>{"layer", "layer"}));  // the touches fall through

    s.log.clear();
    s.menu->setEnabled(true);
    s.play->setEnabled(false);
    EXPECT_TRUE(s.play->disabledImage()->isVisible());
    EXPECT_FALSE(s.play->normalImage()->isVisible());
    s.tap({200, 200});
    s.tap({400, 200});
    // One disabled item does not silence its menu: the tap on play falls through to the layer
    // while stop still fires.
    EXPECT_EQ(s.log, (std::vector<std::string>{"layer", "stop"}));
}

TEST(Menu, DisablingWhileHeldFiresNothing) {
    MenuScreen s;
    s.world.stage.touchDown({200, 200});
    // The menu has already claimed the touch here. Disabling it must cancel the press, and the
    // layer, which was not offered the down, must not hear of the release.
    s.menu->setEnabled(false);
    s.world.stage.touchUp({200, 200});
    EXPECT_TRUE(s.log.empty());
    EXPECT_FALSE(s.play->isSelected());
}

TEST(Menu, HiddenItemsAndHiddenMenusTakeNoTouch) {
    MenuScreen s;
    s.play->setVisible(false);
    s.tap({200, 200});
    s.play->setVisible(true);
    // stop is itself still visible, so the second "layer" shows that hiding the menu is enough to
    // take its items out of hit testing.
    s.menu->setVisible(false);
    s.tap({400, 200});
    EXPECT_EQ(s.log, (std::vector<std::string>{"layer", "layer"}));
}

TEST(Menu, HitTestingFollowsTheItemsTransform) {
    MenuScreen s;
    s.play->setScale(2);  // now covers 100..300 x 150..250
    // Outside the unscaled box, which ends at x = 250 and y = 225, but inside the doubled one.
    s.tap({290, 240});
    s.stop->setRotation(90);  // now 50 wide and 100 tall around (400, 200)
    // 40 to the right of the centre would hit the unturned item, but the turned one reaches only
    // 25 to each side. The next tap, 45 above the centre, hits only because the turned item
    // reaches 50 up.
    s.tap({440, 200});
    s.tap({400, 245});
    EXPECT_EQ(s.log, (std::vector<std::string>{"play", "layer", "stop"}));
}

TEST(Menu, ToggleAdvancesOnEachTap) {
    coretest::World w;
    std::vector<size_t> seen;
    auto on = MenuItemImage::create(image(60, 60), nullptr, nullptr);
    auto off = MenuItemImage::create(image(60, 60), nullptr, nullptr);
    // The callback reads the index after the toggle has advanced, so the first tap from index 0
    // records 1, and the third has wrapped round to 1 again.
    auto toggle = MenuItemToggle::create(
        {on, off}, [&](MenuItem* item) { seen.push_back(static_cast<MenuItemToggle*>(item)->selectedIndex()); });
    toggle->setPosition(100, 100);
    auto menu = Menu::create({toggle});
    w.scene->addChild(menu);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(toggle->contentSize(), (Size{60, 60}));
    for (int i = 0; i < 3; ++i) {
        w.stage.touchDown({100, 100});
        w.stage.touchUp({100, 100});
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(toggle->selectedItem(), off.get());
    EXPECT_EQ(off->parent(), toggle.get());
    EXPECT_EQ(on->parent(), nullptr);  // only the shown sub-item is a child

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->selectedItem(), on.get());
    EXPECT_EQ(seen.size(), 3u);  // setting the index is not a tap
}

TEST(Menu, CallbackMayRemoveTheMenu) {
    MenuScreen s;
    // This replaces the callback that logs "play", so the only entry left to expect is the
    // layer's, from the second tap, when the menu is gone.
    s.play->setCallback([&](MenuItem*) { s.menu->removeFromParent(); });
    s.tap({200, 200});
    EXPECT_EQ(s.menu->parent(), nullptr);
    s.tap({200, 200});
    EXPECT_EQ(s.log, (std::vector<std::string>{"layer"}));
}

TEST(Menu, CallbackMayDestroyTheMenuItBelongsTo) {
    coretest::World w;
    std::weak_ptr<Node> weakMenu;
    int taps = 0;
    {
        auto menu = Menu::create();
        // The callback works through self. Capturing the item's shared pointer would make the item
        // own itself through its callback, and the menu's items would outlive the menu.
        auto item = MenuItemImage::create(image(50, 50), nullptr, [&](MenuItem* self) {
            ++taps;
            self->parent()->removeFromParent();  // the scene held the only reference
        });
        item->setPosition(100, 100);
        menu->addItem(item);
        w.scene->addChild(menu);
        // The block ends here so that the local menu and item pointers are gone before the tap.
        // Otherwise the menu would survive its removal and the case would not be tested.
        weakMenu = menu;
    }
    w.stage.touchDown({100, 100});
    w.stage.touchUp({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(weakMenu.expired());
}

// An item that shrinks while held, as the game's pressed cards and tools do.
class ShrinkingItem : public MenuItemImage {
public:
    // The base class runs first so that the usual selected state and images still apply. The scale
    // then shrinks the box about the anchor.
    void selected() override {
        MenuItemImage::selected();
        setScale(0.8f);
    }
    void unselected() override {
        MenuItemImage::unselected();
        setScale(1);
    }
};

TEST(Menu, ReleaseIsJudgedAgainstTheUnpressedBox) {
    struct Case {
        const char* what;
        Vec2 down, move, up;
        bool fires;
    } cases[] = {
        // The item covers 150..250 x 175..225 at rest and 160..240 x 180..220 while pressed.
        {"edge tap", {155, 200}, {155, 200}, {155, 200}, true},
        {"corner tap", {248, 223}, {248, 223}, {248, 223}, true},
        {"slides along the edge", {200, 200}, {245, 178}, {245, 178}, true},
        {"leaves the resting box", {155, 200}, {145, 200}, {145, 200}, false},
        {"off and back onto the edge", {200, 200}, {300, 300}, {152, 222}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::World w;
        int taps = 0;
        auto item = Node::make<ShrinkingItem>();
        // With the anchor in the middle the item shrinks evenly on all sides. At x = 155 the
        // finger is inside the resting box but 5 short of the pressed one, so a check against the
        // pressed box would lose that tap.
        item->setAnchorPoint({0.5f, 0.5f});
        item->setNormalImage(image(100, 50));
        item->setCallback([&](MenuItem*) { ++taps; });
        item->setPosition(200, 200);
        auto menu = Menu::create({item});
        w.scene->addChild(menu);
        w.stage.touchDown(c.down);
        // Makes sure the item really shrank, as the edge cases prove nothing otherwise.
        EXPECT_FLOAT_EQ(item->scale(), 0.8f);
        w.stage.touchMove(c.move);
        w.stage.touchUp(c.up);
        EXPECT_EQ(taps, c.fires ? 1 : 0);
        // The scale must come back whether or not the release fired.
        EXPECT_FLOAT_EQ(item->scale(), 1);
    }
}

TEST(Node, BoundingBoxAtScaleIgnoresTheNodesOwnScale) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setScale(0.8f);
    // The given scale replaces the node's own 0.8 and still works about the anchor: 200 - 0.5 *
    // 100 = 150. At twice the width the left edge is 200 - 0.5 * 200 = 100, while boundingBox()
    // uses 0.8 and starts at 160.
    EXPECT_EQ(n->boundingBoxAtScale(1, 1), (Rect{150, 175, 100, 50}));
    EXPECT_EQ(n->boundingBoxAtScale(2, 1), (Rect{100, 175, 200, 50}));
    EXPECT_EQ(n->boundingBox(), (Rect{160, 180, 80, 40}));
}
