// Sparkle bursts from the explosion preset.
#include "scenes/treatments/shared/Sparkle.h"

#include "lantern/particles.h"

// Overrides part of the explosion preset and leaves its other settings alone; since one number
// sets duration, life and life variance, a longer style also spreads the particles' lifetimes more
// widely.
std::shared_ptr<lantern::ParticleSystem> makeSparkle(const SparkleStyle& style) {
    auto burst = lantern::ParticleSystem::explosion();
    burst->setDuration(style.seconds);
    burst->setLife(style.seconds);
    burst->setLifeVar(style.seconds);
    burst->setSpeed(style.speed);
    burst->setStartColor(style.start);
    burst->setStartColorVar(style.start);
    burst->setEndColor(style.end);
    burst->setEndColorVar(style.end);
    burst->setBlendAdditive(true);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
