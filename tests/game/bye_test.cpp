// The goodbye: animation, farewell line at 0.3 s, the close at 2 s whatever the player does.
#include <gtest/gtest.h>

#include "lantern/color_layer.h"
#include "lantern/skeleton.h"
#include "menu_fixture.h"
#include "scenes/front/SceneBye.h"

namespace {

using menutest::MenuWorld;

// On this wide screen the margin is 170.67, so the animation stands at x = 682.67, the middle of a
// visible width of 1365.33. Adding the margin keeps it centred on any screen shape.
TEST(SceneByeTest, WhiteScreenAndTheLoopingWaveAtItsPlace) {
    REQUIRE_ASSET_TREE();
    MenuWorld w({1920, 1080});
    w.stage().runScene(SceneBye::scene());
    w.stage().frame(gametest::kFrame);
    auto* bye = dynamic_cast<SceneBye*>(w.stage().mainLayer());
    ASSERT_NE(bye, nullptr);
    auto* white = dynamic_cast<lantern::LayerColor*>(bye->children().front().get());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->color(), (lantern::Color3B{255, 255, 255}));
    EXPECT_EQ(white->opacity(), 255);
    EXPECT_FLOAT_EQ(white->contentSize().width, GlobalVar::winSize.width);
    lantern::SkeletonAnimation* wave = bye->animation();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->animationName(), "Bye");
    EXPECT_TRUE(wave->isLooping());
    EXPECT_FLOAT_EQ(wave->scale(), 0.9f);
    EXPECT_NEAR(wave->position().x, GlobalVar::relativeSize.x + 512, 0.01);
    EXPECT_NEAR(wave->position().y, 256, 0.01);
    // The white layer is opaque and fills the screen, so the animation must be drawn above it to
    // be seen.
    EXPECT_GT(wave->localZOrder(), white->localZOrder());
}

TEST(SceneByeTest, FarewellAtPointThreeAndCloseAtTwoWhateverThePlayerDoes) {
    REQUIRE_ASSET_TREE();
    struct Case {
        const char* what;
        bool pokes;  // taps and back presses all along
    };
    for (Case c : {Case{"left alone", false}, Case{"poked", true}}) {
        MenuWorld w;
        w.stage().runScene(SceneBye::scene());
        float t = 0;
        auto step = [&](float until) {
            // The small tolerance keeps rounding in the summed frame times from adding an extra
            // step.
            while (t < until - 1e-4f) {
                if (c.pokes) {
                    w.tap({512, 384});
                    w.back();
                    // One tap and one back press together let three frames pass, so the clock here
                    // moves by the same amount.
                    t += 3 * gametest::kFrame;
                } else {
                    w.stage().frame(gametest::kFrame);
                    t += gametest::kFrame;
                }
            }
        };
        // The stops bracket each event: 0.25 and 0.4 around the farewell at 0.3, 1.9 and 2.1
        // around the close at 2.
        step(0.25f);
        EXPECT_FALSE(w.played("sfx/voices_en/bye")) << c.what;
        step(0.4f);
        EXPECT_EQ(w.timesPlayed("sfx/voices_en/bye"), 1) << c.what;
        step(1.9f);
        EXPECT_EQ(w.host().exits, 0) << c.what;
        step(2.1f);
        EXPECT_EQ(w.host().exits, 1) << c.what;
        EXPECT_EQ(w.sceneName(), "SceneBye") << c.what;
        // The test host only counts exits and the scene goes on running, so a close that repeated
        // would show here.
        step(4);
        EXPECT_EQ(w.host().exits, 1) << c.what;
    }
}

TEST(SceneByeTest, ReachedFromTheExitDialogWithTheMusicStopped) {
    REQUIRE_ASSET_TREE();
    MenuWorld w;
    w.openMenu();
    w.back();
    // Gives the exit dialog time to come up before its button is tapped.
    w.seconds(0.55f);
    ASSERT_TRUE(w.tapImage("DialogExit/EN_ButtonExit.png"));
    ASSERT_TRUE(w.until("SceneBye", 1));
    // Accepts paused as well as stopped music; it only must not be playing.
    EXPECT_NE(w.sound().musicState(), lantern::MusicState::Playing);
    w.seconds(2.1f);
    EXPECT_EQ(w.host().exits, 1);
}

}  // namespace
