// Particle systems: emission and finishing, auto-removal, steady state, repeatability, motion,
// colour over life, anchoring spaces, drawing, and the look of the stock presets.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core_test_support.h"
#include "lantern/layer.h"
#include "lantern/particles.h"
#include "lantern/random.h"
#include "lantern/renderer.h"

using namespace lantern;
using coretest::kFrame;

namespace {

// Keeps every quad drawn in a frame.
class QuadRecorder : public Renderer {
public:
    // One drawn quad. The corners are copied, but the texture is a plain pointer that is not kept
    // alive here, so it is good for comparing only while its owner lives.
    struct Quad {
        Vertex v[4];
        BlendMode blend;
        const Texture* texture;
    };
    // With one pixel per point, recorded positions can be compared directly with node positions.
    Size logicalSize() const override { return {1024, 768}; }
    float pixelsPerPoint() const override { return 1; }
    // Drops the previous frame's quads. A recorder that has just been made is empty anyway and can
    // be drawn into without this call.
    void beginFrame(Color4B) override { quads.clear(); }
    // The corner array belongs to the caller, so its four vertices are copied before the call
    // returns.
    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override {
        Quad q{{corners[0], corners[1], corners[2], corners[3]}, blend, texture};
        quads.push_back(q);
    }
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void endFrame() override {}
    Image readPixels() override { return {}; }

    std::vector<Quad> quads;
};

// A config without any randomness: every particle flies the same path.
ParticleConfig still() {
    // Fields not set here keep the defaults of ParticleConfig; tests override single fields on the
    // returned copy.
    ParticleConfig c;
    c.totalParticles = 10;
    c.emissionRate = 600;  // ten in the first frame
    // Far longer than the tests that keep this value run, so no particle dies halfway and index 0
    // stays the same particle.
    c.life = 10;
    c.speed = 0;
    c.startSize = 10;
    // Equal start and end colours keep the colour constant over the life.
    c.startColor = c.endColor = {1, 1, 1, 1};
    return c;
}

}  // namespace

// Emission ends at 0.5 s and lives range from 0.25 to 0.75 s, so the last particle dies between
// 0.75 and 1.25 s. Only with auto-removal on may the emitter leave the tree, and then in that
// window.
TEST(ParticleSystem, FinishedEmitterLeavesOnlyWhenAskedAfterItsLastParticle) {
    constexpr float kDuration = 0.5f, kLife = 0.5f, kLifeVar = 0.25f;
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "kept");
        coretest::World w;
        ParticleConfig c;
        c.duration = kDuration;
        // Half a second at 100 a second makes about 50 particles, so the pool never fills up and
        // holds back births.
        c.totalParticles = 100;
        c.emissionRate = 100;
        c.life = kLife, c.lifeVar = kLifeVar;
        auto ps = ParticleSystem::create(c);
        ps->setAutoRemoveOnFinish(autoRemove);
        w.add(ps);

        float t = 0;
        // -1 stands for "still in the tree"; the kept case must end with it.
        float removedAt = -1;
        // Runs to 1.75 s, half a second past the longest possible life, so a removal that comes
        // late or not at all shows up.
        while (t < kDuration + kLife + kLifeVar + 0.5f) {
            w.frames(1);
            t += kFrame;
            // A missing parent is the sign of removal. The test's own pointer keeps the system
            // alive for the checks.
            if (!ps->parent()) {
                removedAt = t;
                break;
            }
            // Still in the tree: it must still have something to show or emit.
            if (autoRemove) {
                // Finishing and removal must fall in the same frame: a finished system seen in the
                // tree after a frame means it was removed too late.
                ASSERT_FALSE(ps->isFinished()) << "at " << t;
            }
            // Between 0.55 and 0.6 s emission is over, but a particle born just before 0.5 s lives
            // until about 0.75 s at the least.
            if (t > kDuration + 0.05f && t < kDuration + 0.1f) {
                EXPECT_FALSE(ps->isActive());
                EXPECT_GT(ps->particleCount(), 0u) << "particles born near the end live on";
            }
        }
        if (autoRemove) {
            // A particle born at the end lives at least life - variance, at most life + variance.
            EXPECT_GE(removedAt, kDuration + kLife - kLifeVar);
            // Two frames of slack, because births and deaths are only noticed on frame steps.
            EXPECT_LE(removedAt, kDuration + kLife + kLifeVar + 2 * kFrame);
        } else {
            EXPECT_EQ(removedAt, -1);
            EXPECT_TRUE(ps->isFinished());
            EXPECT_EQ(ps->parent(), w.scene.get());
        }
    }
}

// The expected count is rate times life, 120 * 1 = 120. The pool of 300 is well above it, so the
// balance of births and deaths sets the count, not the cap.
TEST(ParticleSystem, EndlessEmitterKeepsASteadyCount) {
    coretest::World w;
    ParticleConfig c;
    c.totalParticles = 300;
    c.emissionRate = 120;
    c.life = 1;
    auto ps = w.add(ParticleSystem::create(c));
    // Two seconds, twice the life, so that the first particles have died and the count has settled
    // before measuring.
    w.frames(120);
    // ~size_t{0} is the largest value, so the first frame's count replaces it.
    size_t lo = ~size_t{0}, hi = 0;
    for (int i = 0; i < 300; ++i) {
        w.frames(1);
        lo = std::min(lo, ps->particleCount());
        hi = std::max(hi, ps->particleCount());
    }
    EXPECT_TRUE(ps->isActive());
    EXPECT_GE(lo, 115u);  // rate x life, give or take the particle born this frame
    EXPECT_LE(hi, 122u);
}

// 1000 a second is about 17 a frame, so the pool of 40 is full by the third frame and further
// births must be dropped.
TEST(ParticleSystem, PoolSizeCapsTheLiveCount) {
    coretest::World w;
    ParticleConfig c;
    c.totalParticles = 40;
    c.emissionRate = 1000;
    c.life = 5;
    auto ps = w.add(ParticleSystem::create(c));
    w.frames(60);
    EXPECT_EQ(ps->particleCount(), 40u);
    // Shrinking the pool cuts the live particles at once; no frame runs before the count is read.
    ps->setTotalParticles(10);
    EXPECT_EQ(ps->particleCount(), 10u);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    auto run = [](uint32_t seed) {
        // Seeded before the system is created, so random numbers drawn at creation or at birth
        // come from the same point of the sequence in each run.
        random::seed(seed);
        coretest::World w;
        auto ps = ParticleSystem::explosion();
        ps->setPosition(300, 200);
        w.add(ps);
        w.frames(20);
        // Four floats per particle: world x and y, red, and size. They are compared exactly, since
        // the same seed and the same steps must give identical values.
        std::vector<float> out;
        for (size_t i = 0; i < ps->particleCount(); ++i) {
            Vec2 p = ps->particleWorldPosition(i);
            out.insert(out.end(), {p.x, p.y, ps->particle(i).color.r, ps->particle(i).size});
        }
        return out;
    };
    const auto a = run(7);
    // Without this, two empty runs would count as equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

// A positive radial value pushes away from the emitter, here along the flight, and a positive
// tangential one turns the path counter-clockwise. Turning either way costs distance, so x ends
// below 50 in both tangential cases.
TEST(ParticleSystem, AccelerationsBendThePath) {
    // One particle flying right at 100 points/s for 0.5 s; the y sign shows the bend.
    struct Case {
        const char* name;
        float radial, tangential;
        Vec2 gravity;
        int ySign;      // -1, 0, +1
        int xVsFlight;  // x compared to the unaccelerated 50 points
    } cases[] = {
        {"none", 0, 0, {}, 0, 0},
        {"radial out", 400, 0, {}, 0, +1},
        {"radial in", -100, 0, {}, 0, -1},
        {"tangential ccw", 0, 400, {}, +1, -1},
        {"tangential cw", 0, -400, {}, -1, -1},
        {"gravity down", 0, 0, {0, -200}, -1, 0},
        {"gravity left", 0, 0, {-100, 0}, 0, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ParticleConfig c = still();
        // The rate would give ten particles in the first step; a pool of one leaves a single
        // particle to follow.
        c.totalParticles = 1;
        c.angle = 0;
        c.speed = 100;
        c.radialAccel = k.radial;
        c.tangentialAccel = k.tangential;
        c.gravity = k.gravity;
        auto ps = ParticleSystem::create(c);
        // Stepped directly, without a World. 30 steps of 1/60 s at 100 points/s give the 50 points
        // used below.
        for (int i = 0; i < 30; ++i) ps->update(kFrame);
        ASSERT_EQ(ps->particleCount(), 1u);
        const Vec2 p = ps->particle(0).pos;
        // Anything within half a point counts as 0, so rounding can't pass for a bend. Gravity of
        // -200 gives about -26 points, far outside that band.
        auto sign = [](float v, float eps) { return v > eps ? 1 : v < -eps ? -1 : 0; };
        EXPECT_EQ(sign(p.y, 0.5f), k.ySign) << p.y;
        EXPECT_EQ(sign(p.x - 50, 0.5f), k.xVsFlight) << p.x;
    }
}

// Fixes the integration order. With velocity first, 60 steps give -100 / 3600 * 1830 = -50.83.
// Position first would give -49.17 and the exact parabola -50, both outside the tolerance.
TEST(ParticleSystem, GravityFollowsTheStepRule) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.gravity = {0, -100};
    auto ps = ParticleSystem::create(c);
    for (int i = 0; i < 60; ++i) ps->update(kFrame);
    // velocity first, then position, each frame: y = g dt^2 n(n+1)/2.
    EXPECT_NEAR(ps->particle(0).pos.y, -100.0f * kFrame * kFrame * 60 * 61 / 2, 1e-2);
}

// Checked at half the life, where values lie midway: size (20 + 4) / 2 = 12, and red (1 + 0) / 2 =
// 0.5. Without the clamp at birth red would be 0.75.
TEST(ParticleSystem, ColourAndSizeMoveFromStartToEndOverTheLife) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.life = 1;
    c.startColor = {1.5f, 0, 0, 1};  // over-bright channels saturate at birth
    c.endColor = {0, 0, 1, 0};
    c.startSize = 20;
    c.endSize = 4;
    auto ps = ParticleSystem::create(c);
    // One long step and 25 short ones add up to 0.5 s, so the result must not depend on step
    // length. The step in which the particle is born counts in full towards its age.
    ps->update(0.25f);
    for (int i = 0; i < 25; ++i) ps->update(0.01f);
    const auto& p = ps->particle(0);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.size, 12, 1e-3);
}

// Free particles stay where they are in the world, Relative ones follow the emitter's parent, and
// Grouped ones follow both the parent and the emitter.
TEST(ParticleSystem, PositionTypeDecidesWhatMovesTheLiveParticles) {
    // The parent moves up 50 and the emitter right 100 after the particles were born.
    struct Case {
        ParticlePositionType type;
        Vec2 shift;
    } cases[] = {
        {ParticlePositionType::Free, {0, 0}},
        {ParticlePositionType::Relative, {0, 50}},
        {ParticlePositionType::Grouped, {100, 50}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.type));
        coretest::World w;
        auto holder = w.add(Node::create());
        holder->setPosition(10, 20);
        ParticleConfig c = still();
        c.positionType = k.type;
        auto ps = ParticleSystem::create(c);
        ps->setPosition(200, 300);
        holder->addChild(ps);
        w.frames(1);
        ASSERT_GT(ps->particleCount(), 0u);
        // The particles have no speed, so they sit at the emitter: 10 + 200 = 210 and 20 + 300 =
        // 320.
        const Vec2 before = ps->particleWorldPosition(0);
        EXPECT_NEAR(before.x, 210, 1e-3);
        EXPECT_NEAR(before.y, 320, 1e-3);
        holder->setPosition(10, 70);
        ps->setPosition(300, 300);
        w.frames(1);
        const Vec2 moved = ps->particleWorldPosition(0) - before;
        EXPECT_NEAR(moved.x, k.shift.x, 1e-3);
        EXPECT_NEAR(moved.y, k.shift.y, 1e-3);
    }
}

// The third case is fully transparent and must draw no quads at all, although its particles are
// alive.
TEST(ParticleSystem, DrawsOneQuadPerLiveParticleWithItsBlendAndScaledSize) {
    struct Case {
        bool additive;
        float scale;
        uint8_t opacity;
    } cases[] = {{false, 1, 255}, {true, 0.5f, 255}, {true, 2, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.scale);
        coretest::World w;
        ParticleConfig c = still();
        c.additive = k.additive;
        auto ps = ParticleSystem::create(c);
        ps->setScale(k.scale);
        ps->setOpacity(k.opacity);
        ps->setPosition(100, 100);
        w.add(ps);
        w.frames(1);
        QuadRecorder r;
        r.beginFrame({});
        w.stage.draw(r);
        if (k.opacity == 0) {
            EXPECT_TRUE(r.quads.empty());
            // Nothing was drawn, so there is no first quad to look at.
            continue;
        }
        ASSERT_EQ(r.quads.size(), ps->particleCount());
        const auto& q = r.quads.front();
        EXPECT_EQ(q.blend, k.additive ? BlendMode::Additive : BlendMode::Normal);
        // No texture was set, so the dot is used. Comparing pointers needs softDotTexture() to
        // return the same object on each call.
        EXPECT_EQ(q.texture, ParticleSystem::softDotTexture().get());
        // Corner 1 lies to the right of corner 0 and corner 3 above it. The start size of 10 times
        // the scale gives 10 points at scale 1 and 5 at 0.5.
        EXPECT_NEAR(q.v[1].position.x - q.v[0].position.x, 10 * k.scale, 1e-3);
        EXPECT_NEAR(q.v[3].position.y - q.v[0].position.y, 10 * k.scale, 1e-3);
        // Corners 0 and 2 are opposite, so their midpoint is the quad's centre, which must be on
        // the particle and not off by half a size.
        EXPECT_NEAR((q.v[0].position.x + q.v[2].position.x) / 2, 100, 1e-3);
    }
}

TEST(ParticleSystem, SoftDotIsOpaqueInTheMiddleAndClearAtTheEdge) {
    const auto& img = ParticleSystem::softDotTexture()->image();
    ASSERT_FALSE(img.empty());
    EXPECT_GT(img.at(img.width / 2, img.height / 2).a, 240);
    EXPECT_EQ(img.at(0, 0).a, 0);
    // The middle of a side is nearer the centre than a corner is, so a faint rest of alpha is
    // allowed here but not at 0, 0.
    EXPECT_LT(img.at(img.width / 2, 0).a, 40);
}

TEST(ParticleSystem, PresetsLookLikeTheirNames) {
    // Summary of the live particles after one second. The minima start very high and the maxima
    // very low, so the first particle replaces them.
    struct Stats {
        size_t count = 0;
        float meanX = 0, meanY = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        float meanR = 0, meanG = 0, meanB = 0;
        bool active = false, additive = false;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ParticleSystem>()> make;
        std::function<void(const Stats&)> check;
    } cases[] = {
        {"explosion", &ParticleSystem::explosion,
         [](const Stats& s) {
             // After one second the burst has stopped emitting, yet more than ten of its particles
             // must still be alive for the spread to be measured.
             EXPECT_FALSE(s.active) << "a short burst";
             EXPECT_LT(s.minX, -20);
             EXPECT_GT(s.maxX, 20);
             EXPECT_LT(s.minY, -20);
             EXPECT_GT(s.maxY, 20);
         }},
        {"flower", &ParticleSystem::flower,
         [](const Stats& s) {
             EXPECT_TRUE(s.active);
             EXPECT_TRUE(s.additive);
             EXPECT_LT(s.minX, -20);
             EXPECT_GT(s.maxX, 20);
         }},
        {"galaxy", &ParticleSystem::galaxy,
         [](const Stats& s) {
             EXPECT_TRUE(s.active);
             EXPECT_TRUE(s.additive);
             EXPECT_GT(s.meanB, s.meanR);
             EXPECT_GT(s.meanB, s.meanG);
         }},
        {"fire", &ParticleSystem::fire,
         [](const Stats& s) {
             EXPECT_TRUE(s.active);
             EXPECT_TRUE(s.additive);
             EXPECT_GT(s.meanY, 20) << "flames rise";
             EXPECT_GT(s.meanR, s.meanB);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A fixed seed before each preset makes the statistics repeatable and independent of the
        // order of the cases.
        random::seed(1);
        coretest::World w;
        auto ps = k.make();
        EXPECT_EQ(ps->typeName(), "ParticleSystem");
        w.add(ps);
        w.frames(60);
        Stats s;
        s.count = ps->particleCount();
        // Stops the case before averages are taken over too few particles, or divided by zero.
        ASSERT_GT(s.count, 10u);
        for (size_t i = 0; i < s.count; ++i) {
            const auto& p = ps->particle(i);
            // Each term is divided by the count as it is added, so the sums are already averages
            // when the loop ends.
            s.meanX += p.pos.x / float(s.count), s.meanY += p.pos.y / float(s.count);
            s.minX = std::min(s.minX, p.pos.x), s.maxX = std::max(s.maxX, p.pos.x);
            s.minY = std::min(s.minY, p.pos.y), s.maxY = std::max(s.maxY, p.pos.y);
            s.meanR += p.color.r / float(s.count), s.meanG += p.color.g / float(s.count);
            s.meanB += p.color.b / float(s.count);
        }
        s.active = ps->isActive();
        s.additive = ps->config().additive;
        k.check(s);
    }
}

// Stopping ends births but leaves live particles to run out their life. With a life of 0.5 s, 30
// frames, they are gone after 40 more frames. Resetting makes even a finished system emit again.
TEST(ParticleSystem, ResetStartsOverAndStopLetsParticlesFinish) {
    coretest::World w;
    ParticleConfig c = still();
    c.life = 0.5f;
    auto ps = w.add(ParticleSystem::create(c));
    w.frames(5);
    ps->stopSystem();
    EXPECT_GT(ps->particleCount(), 0u);
    w.frames(40);
    EXPECT_TRUE(ps->isFinished());
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    w.frames(1);
    EXPECT_GT(ps->particleCount(), 0u);
}

TEST(ParticleSystem, DrawsWithAGivenTextureAndFallsBackToTheDot) {
    auto own = std::make_shared<Texture>(Image(4, 4, {255, 255, 255, 255}), "own");
    struct Case {
        std::shared_ptr<Texture> given;
        // A plain pointer is enough for the comparison; own is held by the test itself.
        const Texture* drawn;
    } cases[] = {{own, own.get()}, {nullptr, ParticleSystem::softDotTexture().get()}};
    for (const auto& k : cases) {
        coretest::World w;
        auto ps = ParticleSystem::create(still());
        ps->setTexture(k.given);
        w.add(ps);
        w.frames(1);
        QuadRecorder r;
        w.stage.draw(r);
        ASSERT_FALSE(r.quads.empty());
        EXPECT_EQ(r.quads.front().texture, k.drawn);
        // Texture coordinates span the whole picture.
        EXPECT_EQ(r.quads.front().v[2].uv, (Vec2{float(k.drawn->width()), 0}));
    }
}
