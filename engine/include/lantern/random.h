// The shared random generator: one seedable sequence for the whole game (same seed, same run).
#pragma once

#include <cstdint>
#include <random>

namespace lantern::random {

void seed(uint32_t value);
int intInRange(int lo, int hi);  // lo..hi inclusive (swapped when hi < lo)
float unit();                    // [0, 1)
float floatInRange(float lo, float hi);
std::mt19937& engine();

}  // namespace lantern::random
