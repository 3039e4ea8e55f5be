// Easing curves: maps of progress 0..1 onto eased progress (0 -> 0, 1 -> 1), one formula each.
#pragma once

namespace lantern::ease {

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);   // pulls back below 0 before going
float backOut(float t);  // overshoots above 1 before settling
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);  // bounces up to 1 like a dropped ball
float bounceInOut(float t);
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

}  // namespace lantern::ease
