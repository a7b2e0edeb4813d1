#pragma once

#include "engine/core/math.hpp"

namespace gf {
class Transform;
}

namespace motion {

/// Moves `self` straight toward `target` (x, y, world) by at most `maxStep` units, landing
/// exactly on it when nearer; movers that write their position directly put it at z = 0.
void stepToward(gf::Transform& self, gf::Vec2 target, float maxStep);

} // namespace motion
