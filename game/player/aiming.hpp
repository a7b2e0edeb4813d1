#pragma once

#include <cmath>

#include "engine/core/math.hpp"

/// What the bash and the gun read from the joystick's input.
namespace aiming {

/// Squared lengths below this count as the joystick at rest (the float nearest 1e-10).
inline constexpr float kRestSquared = 9.9999994e-11f;

/// True when `input` (the joystick's `joystickPosition`) is deflected from rest.
inline bool deflected(gf::Vec2 input) { return input.lengthSquared() >= kRestSquared; }

/// The angle of `v` from the x axis in degrees, counter-clockwise, in (-180, 180].
inline float angleDegrees(gf::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

} // namespace aiming
