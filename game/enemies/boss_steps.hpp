#pragma once

#include <string>

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class AnimationController;
class Collider;
class RigidBody;
class SceneObject;
class Transform;
} // namespace gf
class SkelBoss;
class enemy;

// Steps that the bosses' components and state behaviours share.
namespace boss {

/// The transform of the object tagged "Player" in `from`'s engine, or null.
gf::Ref<gf::Transform> taggedPlayer(const gf::SceneObject& from);

/// A uniform random time in [`minTime`, `maxTime`] from the engine's seeded stream.
float randomTime(const gf::SceneObject& from, float minTime, float maxTime);

/// 0 or 1 with equal odds, from the engine's seeded stream.
int coinFlip(const gf::SceneObject& from);

/// Turns `boss` toward `target` when it faces away: `isFlipped` is true while it faces +x.
/// Equal x changes nothing. A turn negates the local scale's z and turns the object half about
/// its own vertical axis, so its right axis points the other way.
void turnToward(gf::Transform& boss, const gf::Transform& target, bool& isFlipped);

/// What the walking states of the bosses work with, found when the state is entered.
struct Pursuit {
  gf::Ref<gf::Transform> player;
  gf::Ref<gf::RigidBody> rb;
  gf::Ref<SkelBoss> boss;

  /// Finds the player (tagged "Player"), `object`'s body and its boss component.
  void find(gf::SceneObject& object);
  /// One frame: the boss turns to the player and walks toward it by `speed` world units per
  /// physics step length; true when the player is within `range`.
  bool advance(const gf::AnimationController& anim, float speed, float range);
};

/// The first collider on `mask` inside the circle of `radius` around the point `offset` from
/// `boss` (x along its right axis, y along its up axis; z plays no part), or nullptr.
gf::Collider* strikeCircle(const gf::Transform& boss, gf::Vec3 offset, float radius,
                           gf::LayerMask mask);

/// One frame of a boss's death: while `health` is at or below 0, sets `trigger` on `anim` and,
/// once `timer` has reached 1.6 s, destroys `remains` (when it is still there); before that
/// adds this frame's scaled time to `timer`. Does nothing while the boss lives.
void deathStep(const enemy& health, gf::AnimationController& anim, const std::string& trigger,
               float& timer, const gf::Ref<gf::SceneObject>& remains);

} // namespace boss
