#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.hpp"

namespace gf {

class Project;

/// Which layers collide with which: symmetric, every pair colliding by default.
class CollisionMatrix {
public:
  CollisionMatrix() { m_masks.fill(0xffffffffu); }
  /// False when `a` or `b` is outside 0..31.
  bool collides(int a, int b) const { return valid(a) && valid(b) && (m_masks[a] >> b & 1u) != 0; }
  /// Lets layers `a` and `b` collide or not (both ways); layers outside 0..31 are ignored.
  void set(int a, int b, bool collide);
  /// True for a layer number 0..31.
  static bool valid(int layer) { return layer >= 0 && layer < 32; }

private:
  std::array<std::uint32_t, 32> m_masks;
};

/// Engine-wide physics settings, shared by the physics worlds of every scene.
struct PhysicsSettings {
  /// World gravity in units per second squared.
  Vec2 gravity{0, -9.81f};
  CollisionMatrix matrix;
  /// Whether queries find trigger colliders.
  bool queriesHitTriggers = true;

  /// Reads the "physics" section of the project (all of it optional):
  ///   {"gravity": [0, -9.81], "queriesHitTriggers": true,
  ///    "ignore": [["Player", "Enemy"], [10, 11]]}
  /// where each "ignore" entry names two layers (by name or number) that do not collide.
  /// Throws `LoadError` naming project.json and the JSON pointer of a bad value.
  static PhysicsSettings fromProject(const Project& project);
};

} // namespace gf
