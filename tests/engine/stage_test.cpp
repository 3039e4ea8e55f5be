// Stage: screen geometry, running and replacing scenes between frames, the main layer, the
// frame loop's stop and start, the current stage, and the shared random generator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core_test_support.h"
#include "lantern/actions.h"
#include "lantern/display.h"
#include "lantern/layer.h"
#include "lantern/random.h"

using namespace lantern;

namespace {

// A scene that writes its lifecycle into a journal under its name.
class JournalScene : public Scene {
public:
    // The journal is kept by reference, so it has to outlive the scene. The tests declare it
    // before the Stage, which is then destroyed first.
    JournalScene(std::string n, std::vector<std::string>& j) : journal_(j) { setName(std::move(n)); }
    void onEnter() override {
        // Each hook writes its note before calling the base class, so the journal shows the order
        // in which the stage calls the hooks, whatever the base does inside them.
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }

private:
    void note(const char* what) { journal_.push_back(name() + ":" + what); }
    std::vector<std::string>& journal_;
};

}  // namespace

// The height is fixed at 768 points and the width follows the screen's shape: 768 * 1080 / 1920 =
// 432 for the portrait screen, and 1024 for each 4:3 screen whatever its pixel count.
TEST(Stage, VisibleSizeFollowsTheFixedHeightPolicy) {
    struct Case {
        Size screen;
        float width;
    } cases[] = {{{1024, 768}, 1024}, {{2048, 1536}, 1024}, {{1920, 1080}, 768.0f * 16 / 9},
                 {{800, 600}, 1024},  {{1080, 1920}, 432},  {{2400, 1080}, 768.0f * 2400 / 1080}};
    for (auto& c : cases) {
        Stage stage(c.screen);
        EXPECT_NEAR(stage.visibleSize().width, c.width, 1e-2) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(stage.visibleSize().height, 768);
        EXPECT_EQ(stage.winSize(), stage.visibleSize());
        EXPECT_EQ(stage.visibleOrigin(), (Vec2{0, 0}));
        EXPECT_EQ(stage.designSize(), (Size{1024, 768}));
    }
    // A zero height would mean dividing by zero, so a screen without area gets the design size
    // instead.
    Stage bad(Size{0, 0});
    EXPECT_EQ(bad.visibleSize(), (Size{1024, 768}));
}

TEST(Stage, FirstSceneRunsAtOnceLaterOnesBetweenFrames) {
    std::vector<std::string> j;
    Stage stage;
    auto a = Node::make<JournalScene>("a", j);
    // Nothing is running yet, so there is no scene to leave and the new one enters without waiting
    // for a frame.
    stage.runScene(a);
    EXPECT_EQ(stage.runningScene(), a.get());
    EXPECT_EQ(j, (std::vector<std::string>{"a:enter", "a:entered"}));

    j.clear();
    auto b = Node::make<JournalScene>("b", j);
    stage.replaceScene(b);
    EXPECT_EQ(stage.runningScene(), a.get());  // only a request so far
    EXPECT_TRUE(stage.hasPendingScene());
    EXPECT_TRUE(j.empty());
    // The swap happens inside the frame. The old scene goes through both of its leaving calls
    // before the new one gets its first, so the two are never active together.
    stage.frame(coretest::kFrame);
    EXPECT_EQ(stage.runningScene(), b.get());
    EXPECT_EQ(j, (std::vector<std::string>{"a:leaving", "a:exit", "b:enter", "b:entered"}));
    EXPECT_FALSE(a->isRunning());
}

TEST(Stage, TheOldSceneStopsForGood) {
    coretest::World w;
    int ticks = 0;
    // A weak pointer watches the scene without keeping it alive, so its expiry shows that neither
    // the stage nor the running action still holds it.
    std::weak_ptr<Scene> old = w.scene;
    // The callback captures a local counter by reference; it would still count here if the action
    // outlived its scene.
    w.scene->runAction(repeatForever(sequence({delay(0.1f), callFunc([&] { ++ticks; })})));
    w.frames(6);
    EXPECT_EQ(ticks, 1);
    w.stage.replaceScene(Scene::create());
    // The test's own reference has to go as well, or the scene could not expire.
    w.scene.reset();
    // Ten times as many frames as the first tick needed, so an action still running would raise
    // the count several times.
    w.frames(60);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(old.expired());
}

TEST(Stage, TwoRequestsInOneFrameChangeTheSceneOnce) {
    std::vector<std::string> j;
    Stage stage;
    stage.runScene(Node::make<JournalScene>("a", j));
    auto b = Node::make<JournalScene>("b", j);
    stage.replaceScene(b);
    // The first request wins: while b is waiting, the request for c is dropped. It is neither
    // swapped in for b nor queued behind it.
    stage.replaceScene(Node::make<JournalScene>("c", j));
    // Several frames are run so that a queued second request would have time to show itself.
    for (int i = 0; i < 10; ++i) stage.frame(coretest::kFrame);
    EXPECT_EQ(stage.runningScene(), b.get());
    EXPECT_EQ(std::count(j.begin(), j.end(), "c:enter"), 0);
}

TEST(Stage, MainLayerIsTheChildTaggedOne) {
    coretest::World w;
    EXPECT_EQ(w.stage.mainLayer(), nullptr);
    auto layer = Layer::create();
    // The tag is the last argument. A child with tag 2 goes in first, so picking simply the first
    // child would fail.
    w.scene->addChild(Node::create(), 0, 2);
    w.scene->addChild(layer, 0, 1);
    EXPECT_EQ(w.stage.mainLayer(), layer.get());
}

TEST(Stage, StoppedLoopRunsNothing) {
    coretest::World w;
    auto n = w.add(Node::create());
    int calls = 0;
    n->runAction(moveBy(1, {60, 0}));
    // The node's timer and the stage's own timer add to the same counter, so zero calls means that
    // neither ran.
    n->schedule([&](float) { ++calls; }, "k");
    w.stage.schedule([&](float) { ++calls; }, "g");
    auto next = Scene::create();
    w.stage.stopLoop();
    EXPECT_FALSE(w.stage.isLoopRunning());
    // Accepted while the loop is stopped, but it stays a request until a frame runs after
    // startLoop.
    w.stage.replaceScene(next);
    w.frames(30);
    EXPECT_EQ(n->position().x, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.stage.time(), 0);
    EXPECT_EQ(w.stage.runningScene(), w.scene.get());

    w.stage.startLoop();
    // The waiting scene is swapped in before timers run in this frame, which is why the old
    // scene's node timer does not add a second call.
    w.frames(1);
    EXPECT_EQ(w.stage.runningScene(), next.get());
    EXPECT_EQ(calls, 1);  // the global call; the node left with its scene
}

TEST(Stage, CurrentStageFollowsCreationAndActivation) {
    {
        Stage a;
        EXPECT_EQ(Stage::current(), &a);
        {
            Stage b;
            EXPECT_EQ(Stage::current(), &b);
            // Making the older stage current first means that b is not the current one when it is
            // destroyed, and its end must leave a in place.
            a.makeCurrent();
            EXPECT_EQ(Stage::current(), &a);
        }
        EXPECT_EQ(Stage::current(), &a);
    }
    // With the last stage gone the pointer is cleared, so it does not dangle.
    EXPECT_EQ(Stage::current(), nullptr);
}

TEST(Stage, ContentScaleAndFrameInterval) {
    Stage stage;
    EXPECT_DOUBLE_EQ(stage.frameInterval(), 1.0 / 60);
    stage.setFrameInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(stage.frameInterval(), 1.0 / 30);
    stage.setContentScaleFactor(0.5f);
    // The stage passes the factor on to the global setting that sprites use, so both getters have
    // to agree.
    EXPECT_EQ(contentScaleFactor(), 0.5f);
    EXPECT_EQ(stage.contentScaleFactor(), 0.5f);
    // The setting outlives this stage, so it is put back by hand for the tests that follow.
    stage.setContentScaleFactor(1);
}

TEST(Random, SameSeedSameSequence) {
    std::vector<int> first, second;
    random::seed(42);
    for (int i = 0; i < 50; ++i) first.push_back(random::intInRange(1, 6));
    random::seed(42);
    for (int i = 0; i < 50; ++i) second.push_back(random::intInRange(1, 6));
    EXPECT_EQ(first, second);

    // Indexed by the drawn value, so slot 0 stays unused. The fatal range checks below come before
    // the write and keep the index inside the array.
    bool seen[7] = {};
    random::seed(7);
    // With 1000 draws over six values, missing one is practically impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 1000; ++i) {
        int v = random::intInRange(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen[v] = true;
        float u = random::unit();
        // Zero is allowed and one is not, so scaling the result by n and cutting it to an integer
        // is meant to stay below n.
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    for (int v = 1; v <= 6; ++v) EXPECT_TRUE(seen[v]) << v;
    EXPECT_EQ(random::intInRange(3, 3), 3);
    // Reversed bounds are accepted and treated as the same inclusive range, 2 to 5.
    int swapped = random::intInRange(5, 2);
    EXPECT_TRUE(swapped >= 2 && swapped <= 5);
}

TEST(Stage, BadFrameTimesAndBadScenesAreRefused) {
    coretest::World w;
    // A negative or NaN step must not reach the clock: NaN added once would make the time NaN for
    // good.
    w.frames(1, -1.0f);
    w.frames(1, std::nanf(""));
    EXPECT_EQ(w.stage.time(), 0);
    w.stage.replaceScene(nullptr);
    w.stage.replaceScene(w.scene);  // already running
    auto child = Scene::create();
    w.scene->addChild(child);
    // This scene already has a parent; running it as well would give it two owners in the tree.
    w.stage.replaceScene(child);  // part of another tree
    EXPECT_FALSE(w.stage.hasPendingScene());
    // An ordinary frame afterwards shows that none of the refused requests was kept for later.
    w.frames(1);
    EXPECT_EQ(w.stage.runningScene(), w.scene.get());
}
