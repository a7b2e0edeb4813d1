#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class Component;
class Engine;
class RigidBody;
class Scene;
class Transform;
} // namespace gf
class meleeAttack;

/// The moves every flying creature shares. They write positions directly, with no physics
/// steering.
namespace flight {

/// Which way a creature turns when it is to the right of the player.
enum class Facing {
  AwayWhenRight,  ///< half turn about y when its x is greater than the player's, else none
  TowardWhenRight ///< no turn when its x is greater than the player's, else a half turn
};

/// The transform of the first active object tagged "Player", or null.
gf::Ref<gf::Transform> findPlayer(const gf::Engine& engine);

/// Sets the world rotation of `self` to 0 or 180 degrees about y from its x and `playerX`.
void face(gf::Transform& self, float playerX, Facing facing);

/// The bounce back from the sword: an impulse of `force` on `rb` along the unit vector from
/// `player` to the creature (none when they coincide), clears `sword.hit`, and makes `owner`
/// run a routine that zeroes the body's velocity 0.1 scaled seconds later.
void knockBack(gf::Component& owner, gf::RigidBody& rb, gf::Vec3 player, float force,
               meleeAttack& sword);

/// Spawns `bullet` at `muzzle` with no rotation and sets `nextFireTime` to `gameTime` +
/// `fireRate`.
void shoot(gf::Scene& scene, const gf::TemplateRef& bullet, const gf::Transform& muzzle,
           float& nextFireTime, float gameTime, float fireRate);

} // namespace flight
