// Linear sampling of keyed timelines, holding the end keys outside their range.
#include <algorithm>

#include "skeleton_data.h"

namespace lantern {
namespace {

template <class Key, class Value>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Value Key::*field) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // The first key later than t; the one before it is at or before t.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? (t - a.time) / span : 1;
    return a.*field + (b.*field - a.*field) * f;
}

}  // namespace

float sampleAngle(const std::vector<AngleKey>& keys, float t, float fallback) {
    return sample(keys, t, fallback, &AngleKey::angle);
}

Vec2 sampleVector(const std::vector<VectorKey>& keys, float t, Vec2 fallback) {
    return sample(keys, t, fallback, &VectorKey::value);
}

}  // namespace lantern
