// The short additive burst the treatments show when a piece snaps into place: the stock
// explosion preset with its timing, speed and colours set by a style.
#pragma once

#include <memory>

#include "lantern/color.h"

namespace lantern {
class ParticleSystem;
}

struct SparkleStyle {
    float seconds = 0.25f;  // emission, particle life and its variance alike
    float speed = 300;
    lantern::Color4F start{1.5f, 1.5f, 1.5f, 0.65f};  // also its variance
    lantern::Color4F end{2.5f, 2.5f, 2.5f, 0.65f};    // also its variance
};

// The squint and lazy-eye snaps.
inline constexpr SparkleStyle kSnapSparkle{};

// A burst that removes itself when finished; the caller places and adds it.
std::shared_ptr<lantern::ParticleSystem> makeSparkle(const SparkleStyle& style = kSnapSparkle);
