#include "game/motion/smooth_damp.hpp"

#include <algorithm>

namespace motion {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(smoothTime, 0.0001f);
  const float x = omega * dt;
  // A cubic fit of exp(-x), good to well under a percent for the steps games take.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float d = current - target;
  const float t = (velocity + omega * d) * dt;
  velocity = (velocity - omega * t) * k;
  float result = target + (d + t) * k;
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

} // namespace motion
