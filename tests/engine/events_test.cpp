// Input: touch claiming and swallowing in scene-graph order, single touch, keys and tilt.
#include <gtest/gtest.h>

#include "engine/core_test_support.h"
#include "lantern/events.h"

using namespace lantern;

namespace {

// A node with a touch listener that writes "name:phase" into a shared log.
struct Touchable {
    // The scene is given just the node; the listener is kept here as well so that a test can
    // disable or remove it.
    NodePtr node;
    std::shared_ptr<TouchListener> listener;
};

// claims is what onBegan returns and swallows is set on the listener, so the two can be varied
// independently. The callbacks hold log by reference, so it must outlive every touch sent to the
// node, while the name is copied.
Touchable touchable(const std::string& name, std::vector<std::string>& log, bool claims = true, bool swallows = true) {
    Touchable t{Node::create(), TouchListener::create()};
    t.node->setName(name);
    t.listener->swallowTouches = swallows;
    t.listener->onBegan = [&log, name, claims](const Touch&) {
        // Logged before the answer is returned, so a listener that refuses the touch still leaves
        // a ":began" line.
        log.push_back(name + ":began");
        return claims;
    };
    t.listener->onMoved = [&log, name](const Touch&) { log.push_back(name + ":moved"); };
    t.listener->onEnded = [&log, name](const Touch&) { log.push_back(name + ":ended"); };
    t.listener->onCancelled = [&log, name](const Touch&) { log.push_back(name + ":cancelled"); };
    t.node->addEventListener(t.listener);
    return t;
}

}  // namespace

TEST(Events, SwallowingDecidesWhetherLowerListenersHear) {
    struct Case {
        const char* what;
        // Swallowing counts only together with a claim: in the "refused" row upperSwallows is
        // true, yet the lower listener still hears the touch, and the upper one gets no end.
        bool upperClaims, upperSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"claimed and swallowed", true, true, {"upper:began", "upper:ended"}},
        {"claimed, not swallowed", true, false, {"upper:began", "lower:began", "upper:ended", "lower:ended"}},
        {"refused", false, true, {"upper:began", "lower:began", "lower:ended"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that no node or touch carries over.
        coretest::World w;
        std::vector<std::string> log;
        auto lower = touchable("lower", log);
        auto upper = touchable("upper", log, c.upperClaims, c.upperSwallows);
        w.scene->addChild(lower.node, 0);
        // The higher z order puts this node in front, so it is asked before the lower one.
        w.scene->addChild(upper.node, 1);
        w.stage.touchDown({10, 10});
        w.stage.touchUp({10, 10});
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Events, DrawingOrderDecidesWhoIsAskedFirst) {
    coretest::World w;
    std::vector<std::string> log;
    // All five listeners refuse, so the touch travels past every one of them and the log shows the
    // full order of asking.
    auto a = touchable("a", log, false);
    auto b = touchable("b", log, false);
    auto parent = touchable("parent", log, false);
    auto above = touchable("above", log, false);
    auto below = touchable("below", log, false);
    w.scene->addChild(a.node, 0);
    w.scene->addChild(b.node, 0);
    w.scene->addChild(parent.node, 0);
    parent.node->addChild(above.node, 1);
    // A child with a negative z order is drawn before its parent and is therefore asked after it.
    parent.node->addChild(below.node, -1);

    w.stage.touchDown({0, 0});
    w.stage.touchUp({0, 0});
    // Equal z orders fall back to the order of adding, last one first: parent, then b, then a. The
    // parent's children are grouped around it, above before and below after.
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "parent:began", "below:began", "b:began", "a:began"}));

    log.clear();
    a.node->setLocalZOrder(5);  // a now drawn last, so asked first
    // Moves this child from behind its parent to in front of its sibling, whose z order is 1.
    below.node->setLocalZOrder(2);
    w.stage.touchDown({0, 0});
    w.stage.touchUp({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "below:began", "above:began", "parent:began", "b:began"}));
}

TEST(Events, RemovedPausedOrDisabledListenersAreNotCalled) {
    struct Case {
        const char* what;
        // Applied once both nodes are in the scene. The Touchable still holds the node and the
        // listener, so the silence comes from their state and not from their having been
        // destroyed.
        std::function<void(Touchable&)> mute;
    } cases[] = {
        {"node removed", [](Touchable& t) { t.node->removeFromParent(); }},
        {"node removed without cleanup", [](Touchable& t) { t.node->removeFromParent(false); }},
        {"node paused", [](Touchable& t) { t.node->pause(); }},
        {"listener disabled", [](Touchable& t) { t.listener->setEnabled(false); }},
        {"listener removed", [](Touchable& t) { t.node->removeEventListener(t.listener.get()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::World w;
        std::vector<std::string> log;
        auto lower = touchable("lower", log);
        auto upper = touchable("upper", log);
        w.scene->addChild(lower.node, 0);
        w.scene->addChild(upper.node, 1);
        c.mute(upper);
        w.stage.touchDown({0, 0});
        w.stage.touchUp({0, 0});
        // The upper listener would have claimed and swallowed the touch, so the lower one hearing
        // it shows that a muted listener does not block either.
        EXPECT_EQ(log, (std::vector<std::string>{"lower:began", "lower:ended"}));
    }
}

TEST(Events, OnlyOneTouchAtATime) {
    coretest::World w;
    std::vector<std::string> log;
    auto t = touchable("t", log);
    w.scene->addChild(t.node);
    w.stage.touchDown({1, 1});
    w.stage.touchDown({500, 500});  // a second finger
    // Moves the first touch: the second finger was ignored and did not take its place.
    w.stage.touchMove({2, 2});
    w.stage.touchUp({2, 2});
    // The first touch has already ended, so this release finds nothing to end and adds no second
    // line.
    w.stage.touchUp({500, 500});
    w.stage.touchMove({3, 3});  // no touch is down
    EXPECT_EQ(log, (std::vector<std::string>{"t:began", "t:moved", "t:ended"}));
}

TEST(Events, TouchCarriesItsLocations) {
    coretest::World w;
    std::vector<Touch> seen;
    auto n = Node::create();
    auto l = TouchListener::create();
    l->onBegan = [&](const Touch& t) {
        // Stores a copy, so earlier entries keep their values as the touch goes on.
        seen.push_back(t);
        // Without a claim the listener would not be sent the move or the cancel.
        return true;
    };
    l->onMoved = [&](const Touch& t) { seen.push_back(t); };
    l->onCancelled = [&](const Touch& t) { seen.push_back(t); };
    n->addEventListener(l);
    w.scene->addChild(n);
    w.stage.touchDown({10, 20});
    w.stage.touchMove({15, 30});
    w.stage.touchCancel();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].location, (Vec2{15, 30}));
    EXPECT_EQ(seen[1].previous, (Vec2{10, 20}));
    // The step since the last event: 15 - 10 and 30 - 20.
    EXPECT_EQ(seen[1].delta(), (Vec2{5, 10}));
    // The start stays at the point of touchDown, even after a move.
    EXPECT_EQ(seen[2].start, (Vec2{10, 20}));
}

TEST(Events, KeysReachEveryActiveListener) {
    coretest::World w;
    std::vector<std::string> log;
    for (const char* name : {"one", "two"}) {
        auto n = Node::create();
        auto k = KeyListener::create();
        k->onPressed = [&log, name](int code) { log.push_back(std::string(name) + " down " + std::to_string(code)); };
        k->onReleased = [&log, name](int code) { log.push_back(std::string(name) + " up " + std::to_string(code)); };
        n->addEventListener(k);
        w.scene->addChild(n);
        // Paused after its listener was added, so "two" stays silent while "one" hears both
        // events. Keys are not claimed as touches are.
        if (std::string(name) == "two") n->pause();
    }
    w.stage.keyDown(kKeyBack);
    w.stage.keyUp(kKeyBack);
    EXPECT_EQ(log, (std::vector<std::string>{"one down 6", "one up 6"}));
}

TEST(Events, AccelerationSamplesCarryGameTime) {
    coretest::World w;
    std::vector<Acceleration> got;
    auto n = Node::create();
    auto a = AccelerationListener::create();
    a->onAcceleration = [&](const Acceleration& s) { got.push_back(s); };
    n->addEventListener(a);
    w.scene->addChild(n);
    // Thirty frames of 1/60 s bring the game time to 0.5 s, which is the timestamp expected at the
    // end.
    w.frames(30);
    w.stage.acceleration(1, 1, 1);  // switched off: not delivered
    EXPECT_TRUE(got.empty());
    w.stage.setAccelerometerEnabled(true);
    w.stage.acceleration(0.5, -1, 0.25);
    // The sample is delivered within the call, with no frame in between, and the one sent while
    // the sensor was off was not kept for later.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].x, 0.5);
    EXPECT_DOUBLE_EQ(got[0].y, -1);
    EXPECT_DOUBLE_EQ(got[0].z, 0.25);
    // The time is a sum of thirty rounded steps, so it needs a tolerance; the axis values are
    // passed through and compared as doubles.
    EXPECT_NEAR(got[0].timestamp, 0.5, 1e-6);
}
