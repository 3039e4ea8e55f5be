// Skeletal animation: loading and rejecting files, setup pose, interpolation, looping and
// holding, the time scale, scheduling, and what is drawn where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/core_test_support.h"
#include "engine/io/log_capture.h"
#include "engine/render_test_support.h"
#include "lantern/assets_report.h"
#include "lantern/screenshot.h"
#include "lantern/skeleton.h"

using namespace lantern;
using coretest::kFrame;

namespace {

// Loads a small test skeleton and checks its bones, its animation and the pixels it draws. Most
// checks set an animation on track 0, advance the time by update, directly or through the
// scheduler, and then read bone transforms, which are chained through the parents. The drawing
// test samples the rendered slots instead. Broken inputs must give no node, a reason in the log
// and an entry in the missing-asset registry. The last test needs the generated asset tree and is
// skipped without it.
constexpr float kPi = std::numbers::pi_v<float>;
const std::string kDir = std::string(TK_FX_DATA_DIR) + "/";

std::shared_ptr<SkeletonAnimation> loadArm() {
    return SkeletonAnimation::create(kDir + "arm.json", kDir + "arm.atlas");
}

// The origin of a bone's space in the skeleton's space.
Vec2 boneAt(const SkeletonAnimation& s, const std::string& bone) {
    auto t = s.boneTransform(bone);
    EXPECT_TRUE(t.has_value()) << bone;
    // A missing bone is recorded as a failure above; the far-off point then makes the caller's
    // comparison fail too, without reading an empty optional.
    return t ? t->apply({0, 0}) : Vec2{-1e9f, -1e9f};
}

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// Compares all six parts, so a wrong rotation or scale is found even where the bone's origin is
// right.
void expectSameTransform(const Affine& a, const Affine& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.a, b.a, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.c, b.c, eps);
    EXPECT_NEAR(a.d, b.d, eps);
    EXPECT_NEAR(a.tx, b.tx, eps);
    EXPECT_NEAR(a.ty, b.ty, eps);
}

// Advances in frames so the wrap-around happens inside update, as in the game.
void play(SkeletonAnimation& s, float seconds) {
    // Rounds to the nearest frame, since a quotient just below a whole number would otherwise lose
    // one: 0.3 s must be 18 frames, not 17.
    const int n = int(std::lround(seconds / kFrame));
    for (int i = 0; i < n; ++i) s.update(kFrame);
}

}  // namespace

TEST(SkeletonAnimation, LoadsAndDescribesItself) {
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->typeName(), "SkeletonAnimation");
    EXPECT_EQ(s->imageName(), kDir + "arm.json");
    EXPECT_EQ(s->skeletonSize(), (Size{120, 140}));
    // An unknown bone gives an empty result, which callers must check before using it.
    EXPECT_FALSE(s->boneTransform("tail").has_value());
}

TEST(SkeletonAnimation, SetupPoseChainsBonesThroughTheirParents) {
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    expectNear(boneAt(*s, "root"), {0, 0}, "root");
    expectNear(boneAt(*s, "torso"), {0, 40}, "torso");
    expectNear(boneAt(*s, "arm"), {20, 70}, "arm");
    // The hand lies 40 along the arm from (20, 70), a length the next test uses as the radius of
    // the arm's turn.
    expectNear(boneAt(*s, "hand"), {60, 70}, "hand");
}

TEST(SkeletonAnimation, TimelinesInterpolateBetweenKeysAndHoldOutsideThem) {
    // Bye: arm turns 0 -> 90 -> 0 over 0..0.5..1; torso moves (0,0) -> (10,-20) over 0.25..0.75;
    // hand scales (1,1) -> (3,0.5) over 0..1.
    struct Case {
        float t;
        Vec2 torso, hand;
        float handScaleX, handScaleY;
    } cases[] = {
        {0.0f, {0, 40}, {60, 70}, 1, 1},
        {0.1f, {0, 40}, {20 + 40 * std::cos(0.1f * kPi), 70 + 40 * std::sin(0.1f * kPi)}, 1.2f, 0.95f},
        {0.25f, {0, 40}, {20 + 40 * std::cos(kPi / 4), 70 + 40 * std::sin(kPi / 4)}, 1.5f, 0.875f},
        {0.5f, {5, 30}, {25, 100}, 2, 0.75f},
        {1.0f, {10, 20}, {70, 50}, 3, 0.5f},
    };
    // Traced for t = 0.5: the arm has turned 90 degrees and the torso is half-way, at (5, 30). The
    // arm's origin moves with it to (25, 60), and the hand, 40 straight up, is at (25, 100). At t
    // = 0.1 the arm is at 18 degrees, or 0.1 pi, and the torso still waits for its first key.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.t);
        auto s = loadArm();
        ASSERT_NE(s, nullptr);
        // Does not loop, so that t = 1 gives the last pose and not the first one again.
        ASSERT_TRUE(s->setAnimation(0, "Bye", false));
        s->update(k.t);
        expectNear(boneAt(*s, "torso"), k.torso, "torso");
        expectNear(boneAt(*s, "hand"), k.hand, "hand");
        const Affine h = *s->boneTransform("hand");
        // The lengths of the transform's two axes give the scale whatever the rotation, so the
        // turning arm does not disturb the check.
        EXPECT_NEAR(std::hypot(h.a, h.b), k.handScaleX, 1e-3);
        EXPECT_NEAR(std::hypot(h.c, h.d), k.handScaleY, 1e-3);
    }
}

TEST(SkeletonAnimation, LoopingRepeatsEveryDuration) {
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "Bye", true));
    const float d = s->animationDuration();
    ASSERT_FLOAT_EQ(d, 1);
    // Starts from the middle of the turn, at 54 degrees. Half a loop later, at 0.8 s, the arm is
    // on its way back at 36 degrees, so the two poses differ clearly.
    play(*s, 0.3f);
    const Affine atT = *s->boneTransform("hand");
    play(*s, d / 2);
    const Affine atHalf = *s->boneTransform("hand");
    play(*s, d / 2);
    const Affine atNext = *s->boneTransform("hand");
    // The track time keeps growing over the loops, to 1.3 here; the pose is what wraps.
    EXPECT_NEAR(s->trackTime(), 0.3f + d, 1e-3);
    // A wider tolerance allows for the rounding that adds up over 60 frame steps.
    expectSameTransform(atT, atNext, 2e-3f);
    EXPECT_GT(std::abs(atT.tx - atHalf.tx) + std::abs(atT.ty - atHalf.ty), 10) << "the arm moves in between";
}

TEST(SkeletonAnimation, OneShotHoldsItsLastPose) {
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "Bye", false));
    s->update(1.0f);
    const Affine last = *s->boneTransform("hand");
    // Runs three more durations past the end; a clip that looped or fell back to the setup pose
    // would fail here.
    play(*s, 3);
    expectSameTransform(*s->boneTransform("hand"), last);
    expectNear(boneAt(*s, "torso"), {10, 20}, "torso");
}

TEST(SkeletonAnimation, DurationDefaultsToTheLastKey) {
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "Nod", true));
    EXPECT_FLOAT_EQ(s->animationDuration(), 0.4f);
}

TEST(SkeletonAnimation, UnknownAnimationOrTrackPlaysNothing) {
    struct Case {
        int track;
        const char* name;
        const char* logged;
    } cases[] = {{0, "Wave", "no animation 'Wave'"}, {1, "Bye", "only track 0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto s = loadArm();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->setAnimation(0, "Bye", true));
        // Moves away from the setup pose first, so that the return to it below means something.
        s->update(0.25f);
        lantern::testing::LogCapture log;
        // A refused request also stops what was playing: the name becomes empty and the bones go
        // back to the setup pose. The second case uses a known name, so the track alone is the
        // reason.
        EXPECT_FALSE(s->setAnimation(k.track, k.name, true));
        EXPECT_TRUE(log.contains(k.logged)) << log.text();
        EXPECT_TRUE(s->animationName().empty());
        s->update(0.3f);
        expectNear(boneAt(*s, "hand"), {60, 70}, "back in the setup pose");
    }
}

TEST(SkeletonAnimation, AdvancesThroughTheSchedulerWithItsTimeScale) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        coretest::World w;
        auto s = loadArm();
        ASSERT_NE(s, nullptr);
        s->setAnimation(0, "Bye", true);
        s->setTimeScale(scale);
        w.add(s);
        w.frames(30);
        // Thirty frames are 0.5 s, so a scale of 2 gives a track time of 1.0.
        EXPECT_NEAR(s->trackTime(), 0.5f * scale, 1e-3);
        // Removed and added again, it keeps playing.
        s->removeFromParent();
        w.add(s);
        w.frames(6);
        EXPECT_NEAR(s->trackTime(), 0.6f * scale, 1e-3);
    }
}

TEST(SkeletonAnimation, WorldTransformIncludesTheNode) {
    coretest::World w;
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    s->setPosition(512, 256);
    s->setScale(0.9f);
    w.add(s);
    const Vec2 hand = s->boneWorldTransform("hand")->apply({0, 0});
    // The hand's setup position (60, 70) is scaled first and moved after, which gives (566, 319).
    EXPECT_NEAR(hand.x, 512 + 60 * 0.9f, 1e-3);
    EXPECT_NEAR(hand.y, 256 + 70 * 0.9f, 1e-3);
}

TEST(SkeletonAnimation, DrawsSlotsAsAtlasRegionsOnTheirBones) {
    using rendertest::atPoint;
    using rendertest::near;
    auto root = Node::create();
    auto s = loadArm();
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 50);
    root->addChild(s);

    // Setup pose: the body is 40 x 80 around (100, 90), red on top, blue below; the arm is a
    // green 40 x 10 bar from (120, 115) to (160, 125).
    Image img = renderNodeToImage(*root, {256, 256});
    EXPECT_TRUE(near(atPoint(img, 100, 110), rendertest::kRed));
    EXPECT_TRUE(near(atPoint(img, 100, 70), rendertest::kBlue));
    EXPECT_TRUE(near(atPoint(img, 150, 120), rendertest::kGreen));
    // Below the body, whose lower edge is at y = 50.
    EXPECT_TRUE(near(atPoint(img, 100, 20), rendertest::kBlack));
    EXPECT_TRUE(near(atPoint(img, 150, 140), rendertest::kBlack));

    // Half-way through Bye the arm points up from (125, 110) and the body moved by (5, -10).
    s->setAnimation(0, "Bye", false);
    s->update(0.5f);
    img = renderNodeToImage(*root, {256, 256});
    EXPECT_TRUE(near(atPoint(img, 125, 145), rendertest::kGreen));
    // This point was green in the setup pose, so the arm has moved and left no copy behind.
    EXPECT_TRUE(near(atPoint(img, 150, 120), rendertest::kBlack));
    // The body now reaches down to y = 40; before the move this point was under its edge.
    EXPECT_TRUE(near(atPoint(img, 105, 45), rendertest::kBlue));

    // Opacity cascades into the vertex colour.
    s->setOpacity(0);
    img = renderNodeToImage(*root, {256, 256});
    EXPECT_TRUE(near(atPoint(img, 100, 110), rendertest::kBlack));
}

TEST(SkeletonAnimation, BadFilesGiveNoNodeAndSayWhy) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* logged;  // part of the reason line
    } cases[] = {
        {"nothing.json", "arm.atlas", "missing skeleton"},
        {"arm.json", "nothing.atlas", "missing skeleton"},
        {"broken.json", "arm.atlas", "JSON error"},
        {"unknown_parent.json", "arm.atlas", "unknown parent 'shoulder'"},
        {"missing_region.json", "arm.atlas", "region 'sleeve' is not in the atlas"},
        {"wrong_type.json", "arm.atlas", "'y' is not a number"},
        {"unknown_slot_bone.json", "arm.atlas", "unknown bone 'belly'"},
        {"bones_not_array.json", "arm.atlas", "'bones' is not an array"},
        {"decreasing_keys.json", "arm.atlas", "key times must not decrease"},
        {"arm.json", "missing_image.atlas", "missing image"},
        {"arm.json", "outside.atlas", "lies outside the image"},
        {"arm.json", "bad_number.atlas", "bad xy"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.json) + " + " + k.atlas);
        // Empties the registry for each case, so that the entry found below comes from this pair
        // of files and not from an earlier one.
        clearMissingAssets();
        lantern::testing::LogCapture log;
        auto s = SkeletonAnimation::create(kDir + k.json, kDir + k.atlas);
        EXPECT_EQ(s, nullptr);
        const std::string text = log.text();
        // Looks for part of the reason, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(text.find(k.logged), std::string::npos) << text;
        EXPECT_FALSE(missingAssets().empty());
        // One line says why; the missing-asset registry adds its own for bad content.
        const auto lines = std::count(text.begin(), text.end(), '\n');
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, 2);
    }
    // The registry outlives the test, so the last case's entries are removed as well.
    clearMissingAssets();
}

TEST(SkeletonAnimation, PlaysTheGeneratedGoodbyeWhenTheAssetTreeIsBuilt) {
    const std::string dir = std::string(TK_ASSETS_DIR) + "/spine/";
    // Skipping leaves the test at once, so nothing below runs without the files.
    if (!std::ifstream(dir + "bye.json")) GTEST_SKIP() << "no generated asset tree at " << TK_ASSETS_DIR;
    auto s = SkeletonAnimation::create(dir + "bye.json", dir + "bye.atlas");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "Bye", true));
    ASSERT_TRUE(s->boneTransform("hand").has_value());
    const Affine start = *s->boneTransform("hand");
    // Stops a quarter of the way in, because after a whole loop the hand would be back where it
    // started.
    play(*s, s->animationDuration() / 4);
    const Affine quarter = *s->boneTransform("hand");
    EXPECT_GT(std::abs(start.tx - quarter.tx) + std::abs(start.ty - quarter.ty), 1) << "the hand waves";
}
