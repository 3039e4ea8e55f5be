// The stock emitter looks and the soft round dot every particle is drawn with by default.
#include <algorithm>
#include <cmath>

#include "lantern/particles.h"
#include "lantern/renderer.h"

namespace lantern {

// Builds the default particle texture and four ready-made emitter configurations. Each config
// method starts from a default ParticleConfig and sets only the fields its look needs. The
// matching factory passes the result to create(), which also gives the new system the soft dot as
// its texture.
std::shared_ptr<Texture> ParticleSystem::softDotTexture() {
    // A function-local static is initialised once, on the first call, so later calls share the
    // same texture.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        Image img(kSize, kSize);
        const float r = kSize / 2.0f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Distance of the pixel's centre from the image's middle, as a fraction of the
                // radius. Pixel (16, 16) gives about 0.04 and is nearly opaque; the corner (0, 0)
                // gives about 1.37, which the next line clamps to alpha 0.
                const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
                const float t = std::clamp(1 - d, 0.0f, 1.0f);
                const float a = t * t * (3 - 2 * t);  // smooth edge, no visible rim
                img.set(x, y, {255, 255, 255, uint8_t(std::lround(a * 255))});
            }
        }
        return std::make_shared<Texture>(std::move(img), "particle:soft-dot");
    }();
    return dot;
}

ParticleConfig ParticleSystem::explosionConfig() {
    ParticleConfig c;
    c.duration = 0.1f;
    c.totalParticles = 250;
    c.emissionRate = 2500;  // the whole pool inside the short burst
    // Lives run from 0.6 to 1.8 seconds, well beyond the 0.1 second burst, so the particles
    // outlast the emission.
    c.life = 1.2f, c.lifeVar = 0.6f;
    c.speed = 120, c.speedVar = 40;
    c.angle = 90, c.angleVar = 360;
    c.startColor = {0.7f, 0.5f, 0.5f, 1}, c.startColorVar = {0.3f, 0.5f, 0.5f, 0};
    c.endColor = {0.5f, 0.5f, 0.5f, 0}, c.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    c.startSize = 14, c.startSizeVar = 8;
    c.endSize = 2;
    return c;
}

ParticleConfig ParticleSystem::flowerConfig() {
    // Particles fly out, get pulled back and swept sideways: each traces a petal loop.
    ParticleConfig c;
    c.totalParticles = 250;
    c.life = 4, c.lifeVar = 1;
    c.speed = 80, c.speedVar = 10;
    c.angle = 90, c.angleVar = 360;
    c.radialAccel = -60;
    c.tangentialAccel = 15;
    c.startColor = {0.5f, 0.5f, 0.5f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    c.endColor = {0, 0, 0, 0};
    c.startSize = 30, c.startSizeVar = 10;
    c.additive = true;
    return c;
}

ParticleConfig ParticleSystem::galaxyConfig() {
    ParticleConfig c;
    c.totalParticles = 200;
    c.life = 4, c.lifeVar = 1;
    c.speed = 60, c.speedVar = 10;
    c.angle = 90, c.angleVar = 360;
    // The inward pull and the equally strong sideways push bend the outward flight into a swirl
    // around the birth point.
    c.radialAccel = -80;
    c.tangentialAccel = 80;
    c.startColor = {0.12f, 0.25f, 0.76f, 1}, c.startColorVar = {0, 0, 0.2f, 0};
    c.endColor = {0, 0, 0, 0};
    c.startSize = 37, c.startSizeVar = 10;
    c.additive = true;
    return c;
}

ParticleConfig ParticleSystem::fireConfig() {
    // A wide base and varied sizes make the flames flicker as particles come and go.
    ParticleConfig c;
    c.totalParticles = 250;
    c.life = 3, c.lifeVar = 0.25f;
    c.speed = 60, c.speedVar = 20;
    c.angle = 90, c.angleVar = 10;
    c.posVar = {40, 20};
    c.startColor = {0.76f, 0.25f, 0.12f, 1}, c.startColorVar = {0.1f, 0.1f, 0, 0};
    c.endColor = {0.3f, 0, 0, 0};
    // Sizes shrink from 44 to 64 towards a base of 20 while alpha fades to 0, so a flame thins out
    // as it dies.
    c.startSize = 54, c.startSizeVar = 10;
    c.endSize = 20;
    c.additive = true;
    return c;
}

std::shared_ptr<ParticleSystem> ParticleSystem::explosion() { return create(explosionConfig()); }
std::shared_ptr<ParticleSystem> ParticleSystem::flower() { return create(flowerConfig()); }
std::shared_ptr<ParticleSystem> ParticleSystem::galaxy() { return create(galaxyConfig()); }
std::shared_ptr<ParticleSystem> ParticleSystem::fire() { return create(fireConfig()); }

}  // namespace lantern
