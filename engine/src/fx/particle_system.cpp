// ParticleSystem: emission from a flat pool, per-particle motion, and drawing as textured quads.
#include "lantern/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lantern/random.h"
#include "lantern/renderer.h"

namespace lantern {
namespace {

// Keeps particles in a pool whose first count_ entries are alive. While the system is active
// update() gives birth to new ones, then it ages and moves the live ones. A particle stores its
// birth origin apart from its offset since birth; draw() and particleWorldPosition() join the two
// through anchorToTarget(), which settles whether particles already born follow the node. Random
// variation comes from spread(), so changing the order of its calls changes what a seed produces.
float spread() { return random::floatInRange(-1, 1); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varied(const Color4F& base, const Color4F& var) {
    // One draw per channel, in a fixed order, so a seed always gives the same colours.
    const float r = clamp01(base.r + var.r * spread());
    const float g = clamp01(base.g + var.g * spread());
    const float b = clamp01(base.b + var.b * spread());
    const float a = clamp01(base.a + var.a * spread());
    return {r, g, b, a};
}

Affine linearPart(Affine t) {
    t.tx = 0;
    t.ty = 0;
    return t;
}

// Rounded product of two bytes read as fractions of 255: 255 leaves the other value unchanged, and
// 128 with 128 gives (16384 + 127) / 255 = 64.
uint8_t mul8(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127) / 255); }

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    auto ps = make<ParticleSystem>();
    ps->setConfig(config);
    ps->texture_ = softDotTexture();
    return ps;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    setTotalParticles(config.totalParticles);
}

void ParticleSystem::setTotalParticles(int n) {
    config_.totalParticles = std::max(n, 0);
    pool_.resize(size_t(config_.totalParticles));
    // Shrinking the pool cuts off the live particles past its new end. count_ must not exceed the
    // pool size, since update() and draw() index the pool up to it.
    count_ = std::min(count_, pool_.size());
}

void ParticleSystem::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = texture ? std::move(texture) : softDotTexture();
}

// Ends emission only: update() goes on ageing the particles still alive, whereas resetSystem()
// drops them at once.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // cleanup on an earlier removal dropped it
}

Vec2 ParticleSystem::birthOrigin() const {
    switch (config_.positionType) {
        case ParticlePositionType::Free: return nodeToWorldTransform().apply({0, 0});
        case ParticlePositionType::Relative: return nodeToParentTransform().apply({0, 0});
        case ParticlePositionType::Grouped: break;
    }
    return {0, 0};
}

// Maps stored birth origins to the target space. Free origins are world positions, so the node's
// current world transform is undone first, and moving the node leaves born particles where they
// are. Relative does the same against the parent's space. Grouped origins are zero in the node's
// own space and follow the node.
Affine ParticleSystem::anchorToTarget(const Affine& nodeToTarget) const {
    switch (config_.positionType) {
        case ParticlePositionType::Free: return nodeToTarget * worldToNodeTransform();
        case ParticlePositionType::Relative: return nodeToTarget * nodeToParentTransform().inverse();
        case ParticlePositionType::Grouped: break;
    }
    return nodeToTarget;
}

// The caller must make sure that count_ is below the pool size, as the slot is taken without a
// check.
void ParticleSystem::emitOne(Vec2 origin) {
    Particle& p = pool_[count_++];
    const ParticleConfig& c = config_;
    p.origin = origin;
    p.pos = {c.posVar.x * spread(), c.posVar.y * spread()};
    const float life = std::max(0.0f, c.life + c.lifeVar * spread());
    p.timeLeft = life;
    const float a = (c.angle + c.angleVar * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = c.speed + c.speedVar * spread();
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();

    const Color4F start = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    const float endSize =
        c.endSize == ParticleConfig::kSameAsStart ? startSize : std::max(0.0f, c.endSize + c.endSizeVar * spread());
    // A life of 0 gets zero rates instead of a division by zero; the ageing loop of the same
    // update() then removes the particle.
    const float perSecond = life > 0 ? 1 / life : 0;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perSecond;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        const float life = config_.life > 0 ? config_.life : 1;
        // Without a positive emissionRate the pool fills once per mean life: 250 slots and a life
        // of 4 give 62.5 births a second.
        const float rate = config_.emissionRate > 0 ? config_.emissionRate : float(pool_.size()) / life;
        if (count_ < pool_.size()) {
            // Fractions of a birth carry over between frames: at 62.5 a second, a dt of 1/60 adds
            // about 1.04, so one particle is born and 0.04 stays.
            emitCounter_ += dt * rate;
            const Vec2 origin = birthOrigin();
            while (count_ < pool_.size() && emitCounter_ >= 1) {
                emitOne(origin);
                emitCounter_ -= 1;
            }
        }
        // A full pool does not bank births for later, or a burst would follow every death wave.
        if (count_ == pool_.size()) emitCounter_ = 0;
        elapsed_ += dt;
        // A negative duration emits until stopSystem() is called. The test follows the births, so
        // a frame longer than the whole duration still emits.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    const Vec2 gravity = config_.gravity;
    for (size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            p = pool_[--count_];  // the last one takes the dead one's place
            // The index stays put, so the particle just moved into this slot gets its own step in
            // this frame.
            continue;
        }
        Vec2 radial;
        const float len = p.pos.length();
        // A particle exactly at its origin has no outward direction; the test avoids dividing by
        // 0.
        if (len > 0) radial = p.pos / len;
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    if (autoRemove_ && isFinished() && parent()) {
        auto keep = weak_from_this().lock();  // stays alive until this call returns
        removeFromParent();
    }
}

Vec2 ParticleSystem::particleWorldPosition(size_t i) const {
    const Affine toWorld = nodeToWorldTransform();
    const Particle& p = pool_[i];
    // The anchor already brings in the translation, so the offset goes through the linear part
    // alone; otherwise the node's position would count twice.
    return anchorToTarget(toWorld).apply(p.origin) + linearPart(toWorld).apply(p.pos);
}

void ParticleSystem::draw(const DrawContext& ctx) {
    if (count_ == 0 || !texture_ || !ctx.renderer || ctx.opacity == 0) return;
    const Affine anchor = anchorToTarget(ctx.transform);
    const Affine linear = linearPart(ctx.transform);
    const float w = float(texture_->width()), h = float(texture_->height());
    // Texture rows run downwards while y points up, so the two lower corners take v = h.
    const Vec2 uv[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    const BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Normal;
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        Color4B c = toColor4B(p.color);
        c = {mul8(c.r, ctx.color.r), mul8(c.g, ctx.color.g), mul8(c.b, ctx.color.b), mul8(c.a, ctx.opacity)};
        if (c.a == 0 || p.size <= 0) continue;
        const Vec2 centre = anchor.apply(p.origin) + linear.apply(p.pos);
        const float half = p.size / 2;
        const Vec2 ex = linear.apply({half, 0}), ey = linear.apply({0, half});
        const Vertex v[4] = {{centre - ex - ey, uv[0], c},
                             {centre + ex - ey, uv[1], c},
                             {centre + ex + ey, uv[2], c},
                             {centre - ex + ey, uv[3], c}};
        ctx.renderer->drawQuad(texture_.get(), v, blend);
    }
}

}  // namespace lantern
