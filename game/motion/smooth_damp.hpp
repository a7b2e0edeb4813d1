#pragma once

#include "engine/core/math.hpp"

namespace motion {

/// One step of critically damped smoothing of `current` toward `target`, with no speed limit.
/// `velocity` is the smoothing's state, carried from step to step (units per second); it is
/// updated in place. `smoothTime` is in seconds (values below 0.0001 count as 0.0001), `dt` is
/// the step length in seconds. Returns the new value; a step that would pass the target lands on
/// it and zeroes `velocity`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

/// The same for a point. Passing the target is judged on the whole vector (the step ends beyond
/// the target, seen from where it began), so the axes move as one.
gf::Vec3 smoothDamp(gf::Vec3 current, gf::Vec3 target, gf::Vec3& velocity, float smoothTime,
                    float dt);

} // namespace motion
