#include "engine/core/math.hpp"

namespace gf {
namespace {

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod of a value a hair below 360 can round up to 360 itself.
  return d >= 360.0f ? 0.0f : d;
}

} // namespace

Vec3 Quat::eulerAngles() const {
  // Inverse of Y * X * Z: read the rotation matrix and solve for the three angles.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ax, ay, az;
  if (std::abs(sinX) > 0.9999f) {
    // Gimbal lock: fold z into y.
    ax = std::copysign(90.0f, sinX);
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    az = 0.0f;
  } else {
    ax = std::asin(sinX) * kRadToDeg;
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ax), wrapDegrees(ay), wrapDegrees(az)};
}

} // namespace gf
