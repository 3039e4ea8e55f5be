// The scene skeleton: creation order, frozen input during opening and closing, one scene change
// per double tap, the back key, and host video answers reaching only the main layer at tag 1.
#include <gtest/gtest.h>

#include "app/ZuvoVideoAds.h"
#include "core/SceneBase.h"
#include "core/ZuvoRes.h"
#include "game_test_support.h"
#include "lantern/actions.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"

namespace {

// Drives the shared scene flow with two tiny scenes: a probe that logs its creation steps, and a
// target it can lead to. Timed openings and closings on the probe open windows in which taps and
// back keys must be ignored, and the tests step the clock to land inside or just after them. Video
// answers are sent in through ZuvoVideoAds, whose static state outlives a scene, so tests reset it
// when done. The counter here records how often the target is built, which shows a doubled scene
// change.
int gBuilt = 0;

class SceneTarget : public SceneBase {
public:
    static lantern::ScenePtr scene() { return makeScene<SceneTarget>(); }
    std::string typeName() const override { return "SceneTarget"; }

protected:
    void build() override { ++gBuilt; }
    // The target takes input at once, with no opening to wait for.
    void playOpening() override { frozen_ = false; }
};

// A screen with one button to SceneTarget (destination 3), an opening of 1 s and a closing of 0.5 s.
class SceneProbe : public SceneBase, public VideoRewardReceiver {
public:
    static constexpr lantern::Vec2 kButtonAt{512, 300};

    static lantern::ScenePtr scene() { return makeScene<SceneProbe>(); }
    std::string typeName() const override { return "SceneProbe"; }

    int backs = 0, successes = 0, cancels = 0;
    std::vector<std::string> steps;

    void videoSuccess() override { ++successes; }
    void videoCanceled() override { ++cancels; }

protected:
    void resetFlags() override { steps.push_back("flags"); }
    void build() override {
        steps.push_back("build");
        // The 3 given to buttonTo() is the key that routes() maps to SceneTarget::scene; the two
        // must match for the tap to lead anywhere.
        auto button = ZuvoRes::createButton(TK_TEST_DATA_DIR "/gfx/box.png", buttonTo(3), 0, 1);
        button->setPosition(kButtonAt);
        addButtonMenu({button});
    }
    void playOpening() override {
        steps.push_back("opening");
        frozen_ = true;
        // Input stays frozen until afterOpening() is called after 1 s, so tests that need a
        // working button or back key wait 1.1 s.
        afterDelay(1.0f, [this] { afterOpening(); });
    }
    void playClosing() override {
        frozen_ = true;
        // Disabling the menu as well as freezing the layer keeps a second tap from pressing the
        // button during the 0.5 s before afterClosing().
        menu_->setEnabled(false);
        afterDelay(0.5f, [this] { afterClosing(); });
    }
    void onBack() override { ++backs; }
    std::vector<Route> routes() const override { return {{3, &SceneTarget::scene}}; }
};

// Gives null once the main layer is no longer a SceneProbe, so use it only before the change to
// SceneTarget.
SceneProbe* probe(gametest::World& w) { return dynamic_cast<SceneProbe*>(w.stage().mainLayer()); }

size_t touches(gametest::World& w) {
    size_t n = 0;
    // An accepted button press plays this sound, so the count shows how many taps got through.
    for (const auto& e : w.effects()) n += e == "sfx/touch";
    return n;
}

TEST(SceneSkeleton, FactoryWrapsTheLayerAtTagOneAndRunsTheSteps) {
    gametest::World w;
    w.stage().runScene(SceneProbe::scene());
    SceneProbe* p = probe(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tag(), SceneBase::kMainLayerTag);
    EXPECT_EQ(w.stage().runningScene()->childCount(), 1u);
    EXPECT_EQ(p->steps, (std::vector<std::string>{"flags", "build", "opening"}));
    EXPECT_EQ(w.host().screens, std::vector<std::string>{"SceneProbe"});
    EXPECT_TRUE(p->isFrozen());
    // 0 stands for no destination chosen yet; a tap on the button turns it into 3.
    EXPECT_EQ(p->destination(), 0);
    EXPECT_EQ(p->eventListeners().size(), 2u);  // touch and key
}

TEST(SceneSkeleton, TapDuringTheOpeningDoesNothingAndIsSilent) {
    gametest::World w;
    w.stage().runScene(SceneProbe::scene());
    w.seconds(0.5f);
    w.tap(SceneProbe::kButtonAt);
    // Waits well past the end of the opening, so a tap that was merely held back and carried out
    // later would show up too.
    w.seconds(2);
    EXPECT_EQ(w.sceneName(), "SceneProbe");
    EXPECT_EQ(touches(w), 0u);
    EXPECT_EQ(probe(w)->destination(), 0);
}

TEST(SceneSkeleton, TwoQuickTapsChangeTheSceneOnce) {
    gametest::World w;
    // The counter is global and may hold builds from other tests, so it starts again from 0 here.
    gBuilt = 0;
    w.stage().runScene(SceneProbe::scene());
    w.seconds(1.1f);
    w.tap(SceneProbe::kButtonAt);
    EXPECT_EQ(probe(w)->destination(), 3);
    EXPECT_TRUE(probe(w)->isFrozen());
    EXPECT_FALSE(probe(w)->buttonMenu()->isEnabled());
    w.tap(SceneProbe::kButtonAt);
    ASSERT_TRUE(w.until("SceneTarget", 2));
    // One more second lets a second scene change, if the second tap had started one, raise gBuilt
    // to 2.
    w.seconds(1);
    EXPECT_EQ(gBuilt, 1);
    EXPECT_EQ(touches(w), 1u);
}

TEST(SceneSkeleton, BackKeyOnlyWhenNotFrozen) {
    gametest::World w;
    w.stage().runScene(SceneProbe::scene());
    w.back();  // during the opening
    EXPECT_EQ(probe(w)->backs, 0);
    w.seconds(1.1f);
    w.back();
    EXPECT_EQ(probe(w)->backs, 1);
    w.tap(SceneProbe::kButtonAt);
    w.back();  // during the closing
    EXPECT_EQ(probe(w)->backs, 1);
}

// The key in force, whether the layer keeps its tag, the kind of answer, and how many calls of
// each sort the layer should receive.
struct VideoCase {
    const char* what;
    int key;
    bool tagged;
    bool success;
    int expectSuccesses, expectCancels;
};

TEST(SceneSkeleton, VideoAnswersReachOnlyTheTaggedMainLayerForTheRewardKey) {
    const VideoCase cases[] = {
        {"success", VideoVar::REWARD1, true, true, 1, 0},
        {"cancel", VideoVar::REWARD1, true, false, 0, 1},
        {"other key", 5, true, true, 0, 0},
        {"no key yet", -1, true, false, 0, 0},
        {"layer without tag 1", VideoVar::REWARD1, false, true, 0, 0},
    };
    for (const auto& c : cases) {
        gametest::World w;
        auto scene = SceneProbe::scene();
        auto* layer = dynamic_cast<SceneProbe*>(scene->childByTag(SceneBase::kMainLayerTag));
        // With tag 7 the layer is still in the scene but can't be found at tag 1. The pointer was
        // fetched beforehand, so its counters can still be read.
        if (!c.tagged) layer->setTag(7);
        w.stage().runScene(scene);
        // The key is set by hand in place of playVideo(), which lets the cases use values that
        // must be ignored, such as 5 and -1.
        ZuvoVideoAds::CURR_KEY = c.key;
        if (c.success) ZuvoVideoAds::onVideoSuccess();
        else ZuvoVideoAds::onVideoCanceled();
        if (c.success) {
            w.seconds(0.1f);
            EXPECT_EQ(layer->successes, 0) << c.what << ": success waits 0.15 s";
        }
        // A success is then 0.1 + 0.2 = 0.3 s old, past its 0.15 s delay; a cancel has had 0.2 s.
        w.seconds(0.2f);
        EXPECT_EQ(layer->successes, c.expectSuccesses) << c.what;
        EXPECT_EQ(layer->cancels, c.expectCancels) << c.what;
        ZuvoVideoAds::reset();
    }
}

TEST(SceneSkeleton, VideoSuccessForALeftSceneIsDropped) {
    gametest::World w;
    w.stage().runScene(SceneProbe::scene());
    ZuvoVideoAds::CURR_KEY = VideoVar::REWARD1;
    ZuvoVideoAds::onVideoSuccess();
    // The scene is replaced while the success is still inside its 0.15 s delay; the 0.5 s that
    // follow run past the moment it would have been delivered.
    w.stage().replaceScene(SceneTarget::scene());
    w.seconds(0.5f);  // the probe is gone; nothing may call it
    EXPECT_EQ(w.sceneName(), "SceneTarget");
    ZuvoVideoAds::reset();
}

TEST(ZuvoVideoAdsTest, AsksProvidersInOrderAndRemembersTheReadyOne) {
    gametest::World w;
    w.host().videoReady = true;  // the fake has only the second provider ready
    // The query also has a lasting effect: it stores the provider that was ready in IDShow, and
    // the video is then expected from that one.
    EXPECT_TRUE(ZuvoVideoAds::isVideoAvailable());
    EXPECT_EQ(ZuvoVideoAds::IDShow, HostBridge::kProviderUnity);
    ZuvoVideoAds::playVideo(VideoVar::REWARD1);
    EXPECT_EQ(ZuvoVideoAds::CURR_KEY, VideoVar::REWARD1);
    EXPECT_EQ(w.host().videosShown, std::vector<int>{HostBridge::kProviderUnity});
    w.host().videoReady = false;
    EXPECT_FALSE(ZuvoVideoAds::isVideoAvailable());
    ZuvoVideoAds::reset();
}

}  // namespace
