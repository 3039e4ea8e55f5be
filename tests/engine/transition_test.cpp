// Transitions: exact hand-over at the end, lifecycle order, what is drawn meanwhile, touches
// ignored, keys lost unless the transition hands them on, and replace requests during a fade
// dropped so the scene changes once.
#include <gtest/gtest.h>

#include "engine/core_test_support.h"
#include "lantern/events.h"
#include "lantern/renderer.h"
#include "lantern/transition.h"

using namespace lantern;
using coretest::kFrame;
using coretest::Probe;

namespace {

// Keeps the colour of the last untextured quad (the fade cover) and counts frames.
class RecordingRenderer : public Renderer {
public:
    Size logicalSize() const override { return {1024, 768}; }
    float pixelsPerPoint() const override { return 1; }
    // Covers are dropped at the start of a frame, so after a draw the list holds that frame's
    // quads alone.
    void beginFrame(Color4B) override { covers.clear(); }
    // A quad without a texture is taken for the cover, and its first corner's colour stands for
    // the whole quad. Textured quads are ignored; which scene was drawn is read from the probes'
    // journal instead.
    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode) override {
        if (!texture) covers.push_back(corners[0].color);
    }
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void endFrame() override {}
    Image readPixels() override { return {}; }

    std::vector<Color4B> covers;
};

// A scene with one probe child that writes "name:event" into the journal. Two of these share one
// journal, which is what makes the order of events across both scenes visible.
struct SceneWithProbe {
    ScenePtr scene = Scene::create();
    std::shared_ptr<Probe> probe;
    SceneWithProbe(const std::string& name, const std::shared_ptr<std::vector<std::string>>& journal) {
        probe = Node::make<Probe>(journal);
        probe->setName(name);
        scene->addChild(probe);
    }
};

}  // namespace

// Runs every style through the same timetable, one frame short of the end and then exactly at it,
// and checks the tree and the journal at both points.
TEST(Transition, EveryStyleHandsOverExactlyAtItsEnd) {
    struct Case {
        Transition t;
        // The duration at 60 frames a second: 0.25 s is 15 frames, 0.3 s is 18.
        int frames;
        const char* type;
    } cases[] = {
        {Transition::fade(0.25f), 15, "TransitionFade"},
        {Transition::fade(0.5f, Color3B::white()), 30, "TransitionFade"},
        {Transition::moveInLeft(0.5f), 30, "TransitionMoveInL"},
        {Transition::moveInRight(0.3f), 18, "TransitionMoveInR"},
        {Transition::pageTurn(1.0f), 60, "TransitionPageTurn"},
        {Transition::pageTurn(0.5f, true), 30, "TransitionPageTurn"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto journal = std::make_shared<std::vector<std::string>>();
        coretest::World w;
        SceneWithProbe old("old", journal), next("new", journal);
        w.stage.replaceScene(old.scene);
        w.frames(1);
        // Drops what the old scene logged while it was being shown, so the journal holds only the
        // events of the change.
        journal->clear();

        w.stage.replaceScene(next.scene, c.t);
        w.frames(1);  // the change starts with this frame and counts its time
        EXPECT_TRUE(w.stage.isInTransition());
        EXPECT_EQ(w.stage.runningScene()->typeName(), c.type);
        EXPECT_EQ(w.stage.mainLayer(), nullptr);
        // The transition is itself the running scene and holds the old and the new one as
        // children, in that order.
        ASSERT_EQ(w.stage.runningScene()->childCount(), 2u);  // both scenes show in the tree
        EXPECT_EQ(w.stage.runningScene()->children()[0], old.scene);
        EXPECT_EQ(w.stage.runningScene()->children()[1], next.scene);
        EXPECT_EQ(next.probe->stage(), &w.stage);
        // Only the first half of the lifecycle has happened: "exit" and "entered" wait until the
        // transition is over.
        EXPECT_EQ(*journal, (std::vector<std::string>{"old:leaving", "new:enter"}));
        // One frame has already run, so this stops a frame before the end. For 15 frames that is 1
        // + 13 = 14, still in transition, and the next single frame completes it.
        w.frames(c.frames - 2);
        EXPECT_TRUE(w.stage.isInTransition());
        EXPECT_EQ(journal->size(), 2u);
        w.frames(1);
        EXPECT_FALSE(w.stage.isInTransition());
        EXPECT_EQ(w.stage.runningScene(), next.scene.get());
        // The new scene must be taken out of the transition to become the running scene itself,
        // and the old one must not stay attached either.
        EXPECT_EQ(next.scene->parent(), nullptr);
        EXPECT_EQ(old.scene->parent(), nullptr);
        EXPECT_EQ(*journal, (std::vector<std::string>{"old:leaving", "new:enter", "old:exit", "new:entered"}));
    }
}

TEST(Transition, IncomingSceneRunsDuringTheTransitionAndTheOutgoingOneStops) {
    coretest::World w;
    auto next = Scene::create();
    int oldTicks = 0, newTicks = 0;
    w.scene->schedule([&](float) { ++oldTicks; }, "t");
    next->schedule([&](float) { ++newTicks; }, "t");
    w.stage.replaceScene(next, Transition::fade(0.25f));
    // These 15 frames are the whole 0.25 s fade. Both scenes tick through all of them: the old one
    // keeps running during the fade and stops only when it ends.
    w.frames(15);
    EXPECT_EQ(newTicks, 15);
    EXPECT_EQ(oldTicks, 15);
    w.frames(15);
    // The count stays at 15 although the test still holds the old scene, while the new one goes on
    // to 30.
    EXPECT_EQ(oldTicks, 15);
    EXPECT_EQ(newTicks, 30);
}

TEST(Transition, FadeCoversTheOldSceneThenUncoversTheNewOne) {
    auto journal = std::make_shared<std::vector<std::string>>();
    coretest::World w;
    SceneWithProbe old("old", journal), next("new", journal);
    w.stage.replaceScene(old.scene);
    w.frames(1);
    w.stage.replaceScene(next.scene, Transition::fade(1.0f, {10, 20, 30}));
    RecordingRenderer r;
    // The steps add up to frames 15, 25, 45 and 59 of 60. The cover grows opaque over the first 30
    // frames and clears over the last 30: frame 15 gives 15/30 * 255 = 127.5, frame 25 gives
    // 212.5, frame 45 gives 127.5 again and frame 59 gives 8.5. The scenes swap under the cover at
    // the middle, so only one of them is drawn at a time.
    struct Step {
        int frames;  // to advance before drawing
        const char* drawn;
        int alpha;
    } steps[] = {{15, "old:draw", 128}, {10, "old:draw", 212}, {20, "new:draw", 128}, {14, "new:draw", 8}};
    for (auto& s : steps) {
        w.frames(s.frames);
        journal->clear();
        w.stage.draw(r);
        EXPECT_EQ(*journal, (std::vector<std::string>{s.drawn})) << w.stage.time();
        ASSERT_EQ(r.covers.size(), 1u);
        // The tolerance leaves room for rounding to whole alpha values and for small errors in the
        // summed frame times.
        EXPECT_NEAR(r.covers[0].a, s.alpha, 1.5) << w.stage.time();
        EXPECT_EQ(r.covers[0].rgb(), (Color3B{10, 20, 30}));
    }
    // Frame 60 ends the fade, and the cover must be gone altogether, not drawn with alpha 0.
    w.frames(1);
    journal->clear();
    w.stage.draw(r);
    EXPECT_TRUE(r.covers.empty());
    EXPECT_EQ(*journal, (std::vector<std::string>{"new:draw"}));
}

TEST(Transition, MoveInSlidesTheNewSceneOverTheOld) {
    struct Case {
        Transition t;
        float startX;  // where the new scene's origin is drawn when the slide begins
    } cases[] = {{Transition::moveInLeft(1.0f), -1024}, {Transition::moveInRight(1.0f), 1024}};
    for (auto& c : cases) {
        auto journal = std::make_shared<std::vector<std::string>>();
        coretest::World w;
        SceneWithProbe old("old", journal), next("new", journal);
        // The offset of 100 shows that the slide is added to the node's own position instead of
        // replacing it.
        next.probe->setPosition(100, 0);
        w.stage.replaceScene(old.scene);
        w.frames(1);
        w.stage.replaceScene(next.scene, c.t);
        w.frames(30);
        journal->clear();
        RecordingRenderer r;
        w.stage.draw(r);
        EXPECT_EQ(*journal, (std::vector<std::string>{"old:draw", "new:draw"}));  // the new one on top
        EXPECT_NEAR(old.probe->lastTransform.tx, 0, 1e-3);
        // Frame 30 of 60 is halfway, with half of the screen's width left to go: 100 - 512 = -412
        // from the left, 100 + 512 = 612 from the right. The old scene does not move meanwhile.
        EXPECT_NEAR(next.probe->lastTransform.tx, 100 + c.startX / 2, 0.5);
        w.frames(30);
        w.stage.draw(r);
        EXPECT_NEAR(next.probe->lastTransform.tx, 100, 1e-3);
    }
}

TEST(Transition, TwoRequestsDuringAFadeReplaceTheSceneOnce) {
    int requests = 0;
    // The scenes all get the same name, so only their addresses tell which request won.
    auto make = [&](const std::string& name) {
        auto s = Scene::create();
        s->setName(name);
        auto n = Node::create();
        n->setName(name);
        s->addChild(n);
        return s;
    };
    coretest::World w;
    // Each "tap" asks for a new menu scene through a fade, as a button handler would.
    auto tap = [&] {
        auto s = make("menu");
        w.stage.replaceScene(s, Transition::fade(0.25f));
        ++requests;
    };
    tap();
    w.frames(1);
    // The cast is unchecked and holds only while a transition is the running scene, so it needs
    // the frame before it to have started the fade.
    Scene* target = static_cast<TransitionScene*>(w.stage.runningScene())->incoming();
    w.frames(5);
    tap();  // during the fade: dropped
    w.frames(5);
    // The fade lasts 15 frames; the extra requests come after frames 6 and 11, both inside it.
    tap();
    w.frames(30);
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(w.stage.runningScene(), target);
    EXPECT_FALSE(w.stage.hasPendingScene());
    // Had a dropped request merely been put off, its fade would have started and finished within
    // these frames.
    w.frames(60);
    EXPECT_EQ(w.stage.runningScene(), target);
}

TEST(Transition, TouchesAreIgnoredWhileItRuns) {
    coretest::World w;
    int oldTouches = 0, newTouches = 0, cancelled = 0;
    // Returning true claims the touch, which is what lets the listener hear of its cancellation
    // later. The counters are captured by reference or pointer and must outlive the listeners'
    // use.
    auto listen = [](Node& n, int& count, int* cancels) {
        auto l = TouchListener::create();
        l->onBegan = [&count](const Touch&) {
            ++count;
            return true;
        };
        if (cancels) l->onCancelled = [cancels](const Touch&) { ++*cancels; };
        n.addEventListener(l);
    };
    auto next = Scene::create();
    listen(*w.scene, oldTouches, &cancelled);
    listen(*next, newTouches, nullptr);

    w.stage.touchDown({5, 5});  // held across the start of the change
    w.stage.replaceScene(next, Transition::fade(0.25f));
    w.frames(1);
    // The old scene's held touch is cancelled as the transition starts, so the lift that follows
    // has no owner.
    EXPECT_EQ(cancelled, 1);
    w.stage.touchUp({5, 5});
    // With the frame above this reaches frame 14 of 15, so all these touches fall inside the fade.
    for (int i = 0; i < 13; ++i) {
        w.stage.touchDown({5, 5});
        w.stage.touchUp({5, 5});
        w.stage.keyDown(kKeyBack);
        w.frames(1);
    }
    // The one touch counted is the one that began before the change.
    EXPECT_EQ(oldTouches, 1);
    EXPECT_EQ(newTouches, 0);
    w.frames(1);
    w.stage.touchDown({5, 5});
    w.stage.touchUp({5, 5});
    EXPECT_EQ(newTouches, 1);
}

// Keys pressed during a transition are lost, unless it hands them on: then the new scene gets
// them, in order, as it takes over.
TEST(Transition, KeysMetWhileItRunsReachTheNewSceneOnlyWhenHandedOn) {
    for (bool handOn : {false, true}) {
        SCOPED_TRACE(handOn ? "handed on" : "plain");
        coretest::World w;
        std::vector<std::string> oldKeys, newKeys;
        auto listen = [](Node& n, std::vector<std::string>& got) {
            auto l = KeyListener::create();
            l->onPressed = [&got](int code) { got.push_back("down " + std::to_string(code)); };
            l->onReleased = [&got](int code) { got.push_back("up " + std::to_string(code)); };
            n.addEventListener(l);
        };
        auto next = Scene::create();
        listen(*w.scene, oldKeys);
        listen(*next, newKeys);
        const Transition turn = Transition::pageTurn(0.75f);
        // The turn is const, so withKeysToIncoming() hands back a changed transition and leaves
        // this one plain.
        w.stage.replaceScene(next, handOn ? turn.withKeysToIncoming() : turn);
        w.frames(6);  // 0.1 s into the turn
        w.stage.keyDown(kKeyBack);
        w.stage.keyUp(kKeyBack);
        // Now at frame 36 of 45: the keys must still be held back. The 15 frames further down pass
        // the end.
        w.frames(30);
        EXPECT_TRUE(w.stage.isInTransition());
        EXPECT_TRUE(newKeys.empty()) << "not before the turn ends";
        w.frames(15);
        EXPECT_FALSE(w.stage.isInTransition());
        // The old scene gets no keys in either case, even though it was still on screen when they
        // were pressed.
        EXPECT_TRUE(oldKeys.empty());
        const std::string back = std::to_string(kKeyBack);
        const std::vector<std::string> handed{"down " + back, "up " + back};
        EXPECT_EQ(newKeys, handOn ? handed : std::vector<std::string>());
    }
}
