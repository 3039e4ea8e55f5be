// Scheduled calls: per-frame updates, intervals with repeats and delays, one-shots, global
// calls, changes made from inside a call, and what pausing or leaving the tree does.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core_test_support.h"
#include "lantern/actions.h"

using namespace lantern;

namespace {

// Checks when scheduled calls run by counting frames. A test builds its own World, adds a node,
// schedules an update, an interval or a one-shot on it, advances with frames(n), and compares call
// counts or frame numbers. The expected numbers rest on steps of a sixtieth of a second, so 0.5 s
// is 30 frames. This node type counts its updates and keeps the last dt; the other tests count
// through lambdas that capture locals by reference, so those locals have to live as long as the
// frames being run.
class Counter : public Node {
public:
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

}  // namespace

TEST(Scheduler, UpdateRunsEveryFrameWithDt) {
    coretest::World w;
    auto n = w.add(Node::make<Counter>());
    w.frames(3);
    EXPECT_EQ(n->updates, 0);  // not asked for
    n->scheduleUpdate();
    w.frames(5);
    EXPECT_EQ(n->updates, 5);
    EXPECT_FLOAT_EQ(n->lastDt, coretest::kFrame);
    n->unscheduleUpdate();
    w.frames(5);
    EXPECT_EQ(n->updates, 5);
}

TEST(Scheduler, IntervalRepeatAndDelayGiveExactFrames) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        // The repeat value counts the calls after the first, so 3 repeats at 0.25 s give four
        // calls, at frames 15, 30, 45 and 60. A delay takes the place of the first interval: 0.1 s
        // is frame 6, and the next call follows 30 frames later, at 36.
        std::vector<uint64_t> frames;  // of the calls within the first 90 frames
    } cases[] = {
        {"every 0.25 s, three repeats", 0.25f, 3, 0, {15, 30, 45, 60}},
        {"every 0.5 s for ever", 0.5f, Node::kRepeatForever, 0, {30, 60, 90}},
        {"after a delay of 0.1 s, then every 0.5 s", 0.5f, 1, 0.1f, {6, 36}},
        {"every frame, two repeats", 0, 2, 0, {1, 2, 3}},
        {"once after 0.5 s", 0, 0, 0.5f, {30}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::World w;
        auto n = w.add(Node::create());
        std::vector<uint64_t> got;
        n->schedule([&](float) { got.push_back(w.stage.frameCount()); }, "tick", c.interval, c.repeat, c.delay);
        w.frames(90);
        EXPECT_EQ(got, c.frames);
    }
}

TEST(Scheduler, IntervalCallsStayInPhaseForHours) {
    coretest::World w;
    auto n = w.add(Node::create());
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "second", 1.0f);
    // This is 648000 frames, or three hours. The count is compared with the whole seconds of the
    // stage's own clock, so an interval timer that lost a little time at each call would fall
    // behind and fail.
    w.frames(3 * 3600 * 60);
    EXPECT_EQ(calls, static_cast<int>(w.stage.time()));
}

TEST(Scheduler, ScheduleOnceAndReplaceByKey) {
    coretest::World w;
    auto n = w.add(Node::create());
    int a = 0, b = 0;
    n->scheduleOnce([&](float) { ++a; }, 0.5f, "k");
    EXPECT_TRUE(n->isScheduled("k"));
    n->scheduleOnce([&](float) { ++b; }, 0.25f, "k");  // the same key replaces the first
    w.frames(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST(Scheduler, CallsMayChangeTheScheduleWhileItRuns) {
    coretest::World w;
    auto n = w.add(Node::create());
    std::vector<std::string> log;
    n->schedule(
        [&](float) {
            log.push_back("a");
            // The lambda still uses its captured n and log after unscheduling itself, so the
            // callable has to stay alive until the call returns.
            n->unschedule("a");
            n->unschedule("b");
            n->schedule([&](float) { log.push_back("c"); }, "c");
        },
        "a");
    n->schedule([&](float) { log.push_back("b"); }, "b");
    w.frames(3);
    // In frame 1 only "a" runs: "b" is removed before its turn and "c", added during the pass,
    // waits. Frames 2 and 3 then call "c" once each.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
}

TEST(Scheduler, PausedNodesWaitAndRemovedNodesAreNeverCalled) {
    coretest::World w;
    auto paused = w.add(Node::make<Counter>());
    auto removed = w.add(Node::make<Counter>());
    int pausedCalls = 0, removedCalls = 0;
    for (auto* n : {paused.get(), removed.get()}) n->scheduleUpdate();
    paused->scheduleOnce([&](float) { ++pausedCalls; }, 0.5f, "late");
    removed->scheduleOnce([&](float) { ++removedCalls; }, 0.5f, "late");
    w.frames(10);
    paused->pause();
    removed->removeFromParent();  // with cleanup
    w.frames(60);
    EXPECT_EQ(pausedCalls, 0);
    EXPECT_EQ(paused->updates, 10);
    // The local pointer still owns the removed node, so the missing calls come from its removal
    // and not from its destruction.
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(removed->updates, 10);
    EXPECT_FALSE(removed->isScheduled("late"));

    paused->resume();
    w.frames(20);  // the delay counts on from where it paused: 10 + 20 frames
    EXPECT_EQ(pausedCalls, 1);
}

TEST(Scheduler, NodeRemovedWithoutCleanupResumesWhenPutBack) {
    coretest::World w;
    auto n = w.add(Node::create());
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.5f, "k");
    w.frames(15);
    n->removeFromParent(false);
    w.frames(60);
    EXPECT_EQ(calls, 0);
    w.add(n);
    // 15 frames before the removal and 15 after the return make the 30 of 0.5 s; the 60 frames
    // outside the tree do not count.
    w.frames(15);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, ACallbackRemovingItsOwnNodeIsSafe) {
    coretest::World w;
    std::weak_ptr<Node> weak;
    int calls = 0;
    {
        auto n = w.add(Node::create());
        weak = n;
        n->schedule(
            [&, raw = n.get()](float) {
                ++calls;
                raw->removeFromParent();
            },
            "bye");
    }
    w.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}

TEST(Scheduler, GlobalCallsBelongToTheStage) {
    coretest::World w;
    int calls = 0;
    w.stage.schedule([&](float) { ++calls; }, "retry", 1.0f, 2);
    EXPECT_TRUE(w.stage.isScheduled("retry"));
    // Scene changes do not touch them.
    w.stage.replaceScene(Scene::create());
    w.frames(240);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(w.stage.isScheduled("retry"));

    w.stage.scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    w.stage.unschedule("once");
    w.frames(60);
    EXPECT_EQ(calls, 3);
}

TEST(Scheduler, IdleNodesLeaveTheBusyListAndComeBack) {
    coretest::World w;
    auto n = w.add(Node::create());
    EXPECT_EQ(w.stage.scheduler().busyNodeCount(), 0u);
    n->runAction(moveBy(0.1f, {10, 0}));
    EXPECT_EQ(w.stage.scheduler().busyNodeCount(), 1u);
    w.frames(6);
    EXPECT_EQ(w.stage.scheduler().busyNodeCount(), 0u);
    n->scheduleOnce([](float) {}, 0.1f, "k");
    EXPECT_EQ(w.stage.scheduler().busyNodeCount(), 1u);
    w.frames(6);
    EXPECT_EQ(w.stage.scheduler().busyNodeCount(), 0u);
    n->runAction(moveBy(0.1f, {10, 0}));
    w.frames(6);
    // The second move of 10 only completes if the node, idle by then, was taken back into the busy
    // list; otherwise x would stay at 10.
    EXPECT_NEAR(n->position().x, 20, 1e-3);
}
