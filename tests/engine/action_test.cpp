// Actions under the virtual clock: exact ends, time carried through sequences and repeats,
// each stock action's effect, tags, and safety when callbacks stop or remove things.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core_test_support.h"
#include "lantern/actions.h"

using namespace lantern;
using coretest::kFrame;

// A frame is 1/60 s by default, so the 0.5 s move needs 30 frames and the 0.25 s fade 15 more. The
// callback notes frame, clock and position as it runs, which checks the hand-over from inside the
// sequence.
TEST(Action, SequenceHandsOverOnTheExactFrame) {
    coretest::World w;
    auto n = w.add(Node::create());
    int callFrame = -1;
    double callTime = -1;
    Vec2 posAtCall;
    n->runAction(sequence({moveTo(0.5f, {100, 0}), callFunc([&] {
                               callFrame = static_cast<int>(w.stage.frameCount());
                               callTime = w.stage.time();
                               posAtCall = n->position();
                           }),
                           fadeOut(0.25f)}));
    w.frames(29);
    EXPECT_EQ(callFrame, -1);
    w.frames(1);
    EXPECT_EQ(callFrame, 30);
    EXPECT_NEAR(callTime, 0.5, 1e-6);
    EXPECT_EQ(posAtCall, (Vec2{100, 0}));  // the move finished on the same frame, before the call
    EXPECT_EQ(n->opacity(), 255);          // the fade began at exactly 0.5 s: nothing faded yet

    w.frames(14);  // 0.7333 s
    EXPECT_GT(n->opacity(), 0);
    EXPECT_EQ(n->runningActionCount(), 1u);
    w.frames(1);  // 0.75 s
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

// The first frame finishes two moves and half of the third, 10 + 10 + 5 = 25; the second brings
// all five to their end at 50. If a frame's rest were dropped at each boundary, x would be 10,
// then 20.
TEST(Action, LeftoverTimeCarriesIntoTheNextStep) {
    coretest::World w;
    auto n = w.add(Node::create());
    // Steps of 0.1 s against frames of 0.25 s: each frame crosses a boundary mid-way.
    n->runAction(sequence({moveBy(0.1f, {10, 0}), moveBy(0.1f, {10, 0}), moveBy(0.1f, {10, 0}), moveBy(0.1f, {10, 0}),
                           moveBy(0.1f, {10, 0})}));
    w.frames(1, 0.25f);
    EXPECT_NEAR(n->position().x, 25, 1e-3);
    w.frames(1, 0.25f);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

// One round lasts 1 s, since callFunc takes no time, and 648000 frames hold about 10800 rounds.
// Time lost or gained at each turn would add up to a wrong count or a shifted position.
TEST(Action, RepeatForeverStaysInPhaseForHours) {
    coretest::World w;
    auto n = w.add(Node::create());
    int rounds = 0;
    n->runAction(repeatForever(sequence({moveTo(0.5f, {100, 0}), moveTo(0.5f, {0, 0}), callFunc([&] { ++rounds; })})));
    const int frames = 3 * 3600 * 60;
    w.frames(frames);
    double t = w.stage.time();
    EXPECT_NEAR(t, 10800, 0.01);
    EXPECT_EQ(rounds, static_cast<int>(std::floor(t)));
    double phase = std::fmod(t, 1.0);
    // x climbs to 100 in the first half second and falls back in the second: phase 0.25 gives 50,
    // and phase 0.75 gives 200 * 0.25 = 50 again.
    double expectedX = phase < 0.5 ? 200 * phase : 200 * (1 - phase);
    EXPECT_NEAR(n->position().x, expectedX, 0.01);
}

// Each delay lasts six frames. callFunc, hide and show take no time, so whatever follows a delay
// runs on the frame that ends it: two marks on frame 6 with the hide between them, the third on
// frame 12 after the show.
TEST(Action, InstantStepsFireOnTheFrameTheirTurnComes) {
    coretest::World w;
    auto n = w.add(Node::create());
    std::vector<uint64_t> fired;
    auto mark = [&] { fired.push_back(w.stage.frameCount()); };
    n->runAction(sequence({delay(0.1f), callFunc(mark), hide(), callFunc(mark), delay(0.1f), show(), callFunc(mark)}));
    w.frames(6);
    EXPECT_EQ(fired, (std::vector<uint64_t>{6, 6}));
    EXPECT_FALSE(n->isVisible());
    w.frames(6);
    EXPECT_EQ(fired, (std::vector<uint64_t>{6, 6, 12}));
    EXPECT_TRUE(n->isVisible());
}

TEST(Action, EachStockActionReachesItsEnd) {
    // The checks run after 30 and 60 frames, at 0.5 s and 1 s, so an action added to the table
    // must end within 1 s or the end check and the count of running actions fail.
    struct Case {
        const char* what;
        std::function<void(Node&)> setUp;
        std::function<ActionPtr()> make;
        std::function<void(const Node&)> atHalf;
        std::function<void(const Node&)> atEnd;
    };
    // The returned checker copies x and y: it is called after pos has returned, when references to
    // its parameters would dangle.
    auto pos = [](float x, float y) {
        return [=](const Node& n) {
            EXPECT_NEAR(n.position().x, x, 1e-2);
            EXPECT_NEAR(n.position().y, y, 1e-2);
        };
    };
    auto none = [](Node&) {};
    // The numbers build on a new node's start values: origin, scale 1, rotation 0, opacity 255,
    // white. For rotateTo, going from 10 to 350 upwards would take 340 degrees, so the short way
    // is -20: it passes 0 at half time and ends at -10, which is not wrapped back to 350.
    const Case cases[] = {
        {"moveTo", none,
         [] {
             return moveTo(1, {100, 50});
         },
         pos(50, 25), pos(100, 50)},
        {"moveBy", [](Node& n) { n.setPosition(5, 5); },
         [] {
             return moveBy(1, {10, -10});
         },
         pos(10, 0), pos(15, -5)},
        {"jumpBy: top of the first of two hops", none,
         [] {
             return jumpBy(1, {100, 0}, 50, 2);
         },
         pos(50, 0), pos(100, 0)},
        {"jumpTo", none,
         [] {
             // A single hop is at its top at half time, so y is the full height 10; the two hops
             // of jumpBy above meet on the ground at that moment, so its y is 0.
             return jumpTo(1, {40, 0}, 10, 1);
         },
         pos(20, 10), pos(40, 0)},
        {"scaleTo", none, [] { return scaleTo(1, 2); }, [](const Node& n) { EXPECT_NEAR(n.scale(), 1.5f, 1e-3); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.scale(), 2); }},
        {"scaleBy", [](Node& n) { n.setScale(2, 1); }, [] { return scaleBy(1, 3, 2); },
         [](const Node& n) { EXPECT_NEAR(n.scaleX(), 4, 1e-3); },
         [](const Node& n) {
             EXPECT_FLOAT_EQ(n.scaleX(), 6);
             EXPECT_FLOAT_EQ(n.scaleY(), 2);
         }},
        {"rotateTo goes the short way", [](Node& n) { n.setRotation(10); }, [] { return rotateTo(1, 350); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), 0, 1e-2); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), -10, 1e-3); }},
        {"rotateBy", none, [] { return rotateBy(1, 720); }, [](const Node& n) { EXPECT_NEAR(n.rotation(), 360, 1e-2); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 720); }},
        {"fadeOut", none, [] { return fadeOut(1); }, [](const Node& n) { EXPECT_NEAR(n.opacity(), 128, 1); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fadeIn", [](Node& n) { n.setOpacity(0); }, [] { return fadeIn(1); },
         [](const Node& n) { EXPECT_NEAR(n.opacity(), 128, 1); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fadeTo", [](Node& n) { n.setOpacity(200); }, [] { return fadeTo(1, 100); },
         [](const Node& n) { EXPECT_NEAR(n.opacity(), 150, 1); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 100); }},
        {"tintTo", none,
         [] {
             return tintTo(1, {0, 100, 255});
         },
         [](const Node& n) { EXPECT_NEAR(n.color().r, 128, 1); },
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color3B{0, 100, 255}));
         }},
        {"tintBy", none, [] { return tintBy(1, -100, -255, 0); },
         [](const Node& n) { EXPECT_NEAR(n.color().r, 205, 1); },
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color3B{155, 0, 255}));
         }},
        {"hide", none, [] { return hide(); }, [](const Node& n) { EXPECT_FALSE(n.isVisible()); },
         [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"place", none,
         [] {
             return place({7, 8});
         },
         pos(7, 8), pos(7, 8)},
        {"delay changes nothing", none, [] { return delay(1); }, pos(0, 0), pos(0, 0)},
        {"spawn", none,
         [] {
             return spawn({moveTo(1, {100, 0}), rotateBy(0.5f, 90)});
         },
         [](const Node& n) {
             EXPECT_NEAR(n.position().x, 50, 1e-2);
             EXPECT_FLOAT_EQ(n.rotation(), 90);
         },
         pos(100, 0)},
        {"repeat", none,
         [] {
             return repeat(moveBy(0.25f, {10, 0}), 4);
         },
         pos(20, 0), pos(40, 0)},
        {"two moves by stack", none,
         [] {
             // Both moves change the position on the same frames, so each may only add its own
             // share. Setting start plus share would wipe out the other's, and one axis would stay
             // at 0.
             return spawn({moveBy(1, {100, 0}), moveBy(1, {0, 40})});
         },
         pos(50, 20), pos(100, 40)},
        {"tween", none, [] { return tween(1, [](Node* n, float t) { n->setPosition(t * 10, 0); }); }, pos(5, 0),
         pos(10, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::World w;
        auto n = w.add(Node::create());
        c.setUp(*n);
        n->runAction(c.make());
        w.frames(30);
        c.atHalf(*n);
        w.frames(30);
        c.atEnd(*n);
        EXPECT_EQ(n->runningActionCount(), 0u);
        w.frames(5);
        c.atEnd(*n);  // nothing moves after the end
    }
}

// The move is over at 0.5 s, but the spawn holds the sequence until the fade ends: frame 59 is
// 0.9833 s, and frame 60 makes the call.
TEST(Action, SpawnEndsWithItsLongestPart) {
    coretest::World w;
    auto n = w.add(Node::create());
    bool after = false;
    n->runAction(sequence({spawn({moveTo(0.5f, {10, 0}), fadeOut(1)}), callFunc([&] { after = true; })}));
    w.frames(59);
    EXPECT_FALSE(after);
    w.frames(1);
    EXPECT_TRUE(after);
}

// Stopping leaves the node where the action had brought it, 50 of 100, without a jump to the end.
// An unknown tag and a stopped one both give null.
TEST(Action, TagsFindAndStopActions) {
    coretest::World w;
    auto n = w.add(Node::create());
    n->runAction(tagged(7, moveBy(1, {100, 0})));
    n->runAction(tagged(8, rotateBy(1, 90)));
    EXPECT_EQ(n->runningActionCount(), 2u);
    ASSERT_NE(n->actionByTag(7), nullptr);
    EXPECT_EQ(n->actionByTag(7)->tag(), 7);
    EXPECT_EQ(n->actionByTag(9), nullptr);
    w.frames(30);
    n->stopActionByTag(7);
    EXPECT_EQ(n->actionByTag(7), nullptr);
    w.frames(30);
    EXPECT_NEAR(n->position().x, 50, 1e-2);  // stopped half-way
    EXPECT_FLOAT_EQ(n->rotation(), 90);      // the other one ran on
}

// Time counts for an action only while its node is in the scene and not paused, and missed time is
// not made up: of the 120 frames 60 count, just the 1 s the move needs.
TEST(Action, ActionsWaitUntilTheNodeRunsAndPauseWithIt) {
    coretest::World w;
    auto n = Node::create();
    n->runAction(moveBy(1, {60, 0}));
    w.frames(30);
    EXPECT_EQ(n->position().x, 0);  // detached: nothing moves
    w.add(n);
    w.frames(30);
    EXPECT_NEAR(n->position().x, 30, 1e-2);
    n->pause();
    w.frames(30);
    EXPECT_NEAR(n->position().x, 30, 1e-2);
    n->resume();
    w.frames(30);
    EXPECT_NEAR(n->position().x, 60, 1e-2);
}

TEST(Action, CallbacksMayStopOrRemoveTheirOwnNode) {
    // A count of 0 shows that the steps after the stop or the removal were dropped, although they
    // take no time and would have been due on the very same frame.
    struct Case {
        const char* what;
        std::function<ActionPtr(Node*, int&)> make;
        int expectedCalls;
    } cases[] = {
        {"stopAllActions inside the sequence",
         [](Node* n, int& calls) {
             return sequence({callFunc([n] { n->stopAllActions(); }), callFunc([&calls] { ++calls; })});
         },
         0},
        {"removeSelf stops what follows",
         [](Node*, int& calls) {
             // removeSelf takes away the scene's reference while the node's own sequence is being
             // stepped, so the engine must keep both usable until that step returns.
             return sequence({delay(0.1f), removeSelf(), callFunc([&calls] { ++calls; })});
         },
         0},
        {"a new action run from a callback starts next frame",
         [](Node* n, int& calls) { return callFunc([n, &calls] { n->runAction(callFunc([&calls] { ++calls; })); }); },
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::World w;
        auto n = Node::create();
        w.add(n);
        int calls = 0;
        std::weak_ptr<Node> weak = n;
        n->runAction(c.make(n.get(), calls));
        n.reset();  // the scene's reference is the only one now
        w.frames(30);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

// The call is due on frame 30 and the node leaves after 10. Putting it back and running 60 frames
// more tells an action that was dropped from one that was merely held, as it is on a node not yet
// added.
TEST(Action, RemovedNodeGetsNoLateCallback) {
    coretest::World w;
    auto n = w.add(Node::create());
    int calls = 0;
    n->runAction(sequence({delay(0.5f), callFunc([&] { ++calls; })}));
    w.frames(10);
    n->removeFromParent();  // with cleanup
    w.add(n);               // even put back, the old sequence is gone
    w.frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST(Action, ANodeRemovedEarlierInTheFrameMissesItsDueCallback) {
    coretest::World w;
    auto first = w.add(Node::create());
    auto second = w.add(Node::create());
    int secondCalls = 0;
    std::weak_ptr<Node> weakSecond = second;
    // The callback holds the second node weakly, since a strong reference here could keep it alive
    // and spoil the expiry check at the end. lock() succeeds because the scene owns the node until
    // this removal.
    first->runAction(sequence({delay(0.5f), callFunc([&] { w.scene->removeChild(weakSecond.lock().get()); })}));
    second->runAction(sequence({delay(0.5f), callFunc([&] { ++secondCalls; })}));
    second.reset();
    w.frames(30);  // both are due on this frame; the first one goes first
    EXPECT_EQ(secondCalls, 0);
    w.frames(1);
    EXPECT_TRUE(weakSecond.expired());
}
