#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace gf {

/// Largest coordinate, extent, speed, force, mass or body setting that the physics layer hands
/// Box2D. Box2D asserts on values that are not finite and loses all precision far beyond this;
/// a level spans a few hundred units. Values beyond it are clamped (bodies) or refused (shapes,
/// queries), with one log line per world.
inline constexpr float kWorldBound = 1e6f;

/// True when `v` is finite and within ±kWorldBound.
inline bool withinWorld(float v) { return std::abs(v) <= kWorldBound; }
inline bool withinWorld(Vec2 v) { return withinWorld(v.x) && withinWorld(v.y); }

/// `v` clamped to ±kWorldBound; not a number becomes 0.
inline float clampToWorld(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, -kWorldBound, kWorldBound);
}
inline Vec2 clampToWorld(Vec2 v) { return {clampToWorld(v.x), clampToWorld(v.y)}; }

} // namespace gf
