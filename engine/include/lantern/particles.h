// Particle systems: a point emitter node with gravity, radial and tangential acceleration,
// colour and size over life, and the stock presets (explosion, flower, galaxy, fire).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "lantern/color.h"
#include "lantern/geometry.h"
#include "lantern/node.h"

namespace lantern {

class Texture;

// Where live particles are anchored: Free leaves them where they were emitted in the world
// (a moving emitter draws a trail), Relative keeps them in the parent's space, Grouped in the
// emitter's own space (they follow it).
enum class ParticlePositionType { Free, Relative, Grouped };

// Every tunable of an emitter. A "Var" field is the half-width of a uniform spread around its
// base value. Angles are degrees counter-clockwise from +x (90 = up).
struct ParticleConfig {
    static constexpr float kEndless = -1;
    static constexpr float kSameAsStart = -1;  // for endSize

    float duration = kEndless;  // seconds of emission
    int totalParticles = 100;   // most particles alive at once (the pool size)
    float emissionRate = 0;     // particles per second; 0 = totalParticles / life
    float life = 1, lifeVar = 0;
    float speed = 100, speedVar = 0;
    float angle = 90, angleVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;          // away from the emission point
    float tangentialAccel = 0, tangentialAccelVar = 0;  // counter-clockwise around it
    Vec2 posVar;                                        // spread of the birth point
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSize = 16, startSizeVar = 0;  // points
    float endSize = kSameAsStart, endSizeVar = 0;
    bool additive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;
};

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 pos;     // offset from the birth origin, in the emitter's units
        Vec2 origin;  // birth origin in the anchoring space (see ParticlePositionType)
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;  // per second
        float size = 0, deltaSize = 0;
        float timeLeft = 0;
    };

    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config = {});
    // Stock looks: a short radial colourful burst, a petal-shaped fountain, a bluish swirl, and
    // upward flickering additive flames.
    static std::shared_ptr<ParticleSystem> explosion();
    static std::shared_ptr<ParticleSystem> flower();
    static std::shared_ptr<ParticleSystem> galaxy();
    static std::shared_ptr<ParticleSystem> fire();

    static ParticleConfig explosionConfig();
    static ParticleConfig flowerConfig();
    static ParticleConfig galaxyConfig();
    static ParticleConfig fireConfig();

    // The whole configuration; changes apply to particles born afterwards.
    const ParticleConfig& config() const { return config_; }
    void setConfig(const ParticleConfig& config);

    void setDuration(float seconds) { config_.duration = seconds; }
    void setLife(float seconds) { config_.life = seconds; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    void setSpeed(float pointsPerSecond) { config_.speed = pointsPerSecond; }
    void setSpeedVar(float pointsPerSecond) { config_.speedVar = pointsPerSecond; }
    void setAngle(float degrees) { config_.angle = degrees; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    void setStartColorVar(Color4F c) { config_.startColorVar = c; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    void setEndColorVar(Color4F c) { config_.endColorVar = c; }
    void setStartSize(float points) { config_.startSize = points; }
    void setEndSize(float points) { config_.endSize = points; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setTotalParticles(int n);
    void setBlendAdditive(bool v) { config_.additive = v; }
    void setPositionType(ParticlePositionType t) { config_.positionType = t; }

    // Removes itself from its parent once emission ended and the last particle died.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool autoRemoveOnFinish() const { return autoRemove_; }

    // The particle picture: a soft round dot made in code unless another texture is given.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    static std::shared_ptr<Texture> softDotTexture();

    // Emission control: stop lets living particles finish; reset starts over, empty.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    float elapsed() const { return elapsed_; }
    // Emission ended and no particle is alive.
    bool isFinished() const { return !active_ && count_ == 0; }

    size_t particleCount() const { return count_; }
    const Particle& particle(size_t i) const { return pool_[i]; }
    // Where particle i is drawn, in world points.
    Vec2 particleWorldPosition(size_t i) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& ctx) override;
    std::string typeName() const override { return "ParticleSystem"; }

private:
    void emitOne(Vec2 origin);
    Vec2 birthOrigin() const;
    // Maps the anchoring space to the space of `toSpace` (node space -> target given by it).
    Affine anchorToTarget(const Affine& nodeToTarget) const;

    ParticleConfig config_;
    std::vector<Particle> pool_;
    size_t count_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    std::shared_ptr<Texture> texture_;
};

}  // namespace lantern
