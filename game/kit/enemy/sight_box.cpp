/*
 * Turns an enemy's collider bounds into one overlap query, shifted toward the side it faces.
 */
#include "game/kit/enemy/sight_box.hpp"

#include "engine/physics/physics.hpp"

namespace kit {

gf::QueryHit sightBox(const gf::Component& enemy, const gf::BoxCollider& collider, float range,
                      float colliderDistance, gf::LayerMask mask) {
  const gf::Transform& t = enemy.transform();
  const gf::Bounds b = collider.bounds();
  // With `range` 2, `colliderDistance` 0.5 and scale x -1, the push is -1 along right; a collider
  // 1 wide gives a box 2 wide.
  const gf::Vec3 push = t.right() * (range * t.localScale().x * colliderDistance);
  const gf::Vec2 center{b.center.x + push.x, b.center.y + push.y};
  const gf::Vec2 size{b.size.x * range, b.size.y};
  return gf::Physics::world(enemy).overlap(gf::QueryShape::box(center, size), mask);
}

} // namespace kit
