// The shared random generator (mt19937), with portable range mapping so a seed gives the same
// sequence on every standard library.
#include "lantern/random.h"

#include <utility>

namespace lantern::random {

std::mt19937& engine() {
    static std::mt19937 gen{5489u};
    return gen;
}

void seed(uint32_t value) { engine().seed(value); }

int intInRange(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t r = (static_cast<uint64_t>(engine()()) << 32) | engine()();
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float unit() { return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f); }

float floatInRange(float lo, float hi) { return lo + (hi - lo) * unit(); }

}  // namespace lantern::random
