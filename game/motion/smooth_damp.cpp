#include "game/motion/smooth_damp.hpp"

#include <algorithm>

namespace motion {
namespace {

/// The step both forms share, before the test for passing the target.
template <class V> V dampTowards(V current, V target, V& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(smoothTime, 0.0001f);
  const float x = omega * dt;
  // A cubic fit of exp(-x), good to well under a percent for the steps games take.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V d = current - target;
  const V t = (velocity + d * omega) * dt;
  velocity = (velocity - t * omega) * k;
  return target + (d + t) * k;
}

} // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  float result = dampTowards(current, target, velocity, smoothTime, dt);
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

gf::Vec3 smoothDamp(gf::Vec3 current, gf::Vec3 target, gf::Vec3& velocity, float smoothTime,
                    float dt) {
  gf::Vec3 result = dampTowards(current, target, velocity, smoothTime, dt);
  // Passed along the whole vector, not per axis: one axis crossing early does not stop it.
  if (gf::Vec3::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = {};
  }
  return result;
}

} // namespace motion
