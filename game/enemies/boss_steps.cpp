/*
 * Carries out the turning, walking, striking and dying that bosses have in common. `Pursuit::find`
 * has to run before `Pursuit::advance`, which uses the stored references as they are. `advance`
 * turns the boss through its component, which comes back to `turnToward` with its own facing flag.
 * Nothing is remembered in this code between calls: flag, timer and references belong to the
 * callers.
 */
#include "game/enemies/boss_steps.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/enemy.hpp"

namespace {

/// Seconds the death animation has before the boss is removed.
constexpr float kDeathSeconds = 1.6f;

// The two changes together mirror x and keep depth: from unit scale and no rotation, a local point
// (1, 0, 2) goes to (1, 0, -2) by the scale and to (-1, 0, 2) by the half turn. A second call
// undoes the first.
void turn(gf::Transform& boss) {
  const gf::Vec3 s = boss.localScale();
  boss.setLocalScale({s.x, s.y, -s.z});
  boss.setLocalRotation(boss.localRotation() * gf::Quat::axisAngle({0, 1, 0}, 180));
}

} // namespace

namespace boss {
namespace {

/// Asks `body` to move toward (`target`'s x, its own y) by at most `step` world units at the
/// next physics step (a kinematic move); a nearer target is reached exactly.
void walkToward(gf::RigidBody& body, const gf::Transform& target, float step) {
  // The body's own y is used in the target, so a player on a higher level does not pull the boss
  // upward.
  const gf::Vec2 from = body.position();
  body.movePosition(gf::moveTowards(from, {target.position().x, from.y}, step));
}

/// True when `target`'s (x, y) is at most `range` from `body`'s position.
bool withinReach(const gf::RigidBody& body, const gf::Transform& target, float range) {
  return gf::Vec2::distance(target.position().xy(), body.position()) <= range;
}

} // namespace

gf::Ref<gf::Transform> taggedPlayer(const gf::SceneObject& from) {
  gf::SceneObject* tagged = from.scene().engine().findWithTag("Player");
  return tagged ? &tagged->transform() : nullptr;
}

float randomTime(const gf::SceneObject& from, float minTime, float maxTime) {
  return from.scene().engine().random().range(minTime, maxTime);
}

// The integer range leaves out its upper bound, so 2 is never returned.
int coinFlip(const gf::SceneObject& from) { return from.scene().engine().random().range(0, 2); }

// The flag changes only together with a turn, so calling this every frame does not turn the boss
// again until the player changes sides.
void turnToward(gf::Transform& boss, const gf::Transform& target, bool& isFlipped) {
  const float x = boss.position().x;
  const float targetX = target.position().x;
  if (x > targetX && isFlipped) {
    turn(boss);
    isFlipped = false;
  } else if (x < targetX && !isFlipped) {
    turn(boss);
    isFlipped = true;
  }
}

void Pursuit::find(gf::SceneObject& object) {
  player = taggedPlayer(object);
  rb = object.getComponent<gf::RigidBody>();
  boss = object.getComponent<SkelBoss>();
}

bool Pursuit::advance(const gf::AnimationController& anim, float speed, float range) {
  boss->lookAtPlayer();
  // With `speed` 3 and a physics step of 0.02 s, one call asks for at most 0.06 units.
  walkToward(*rb, *player, speed * anim.time().fixedDeltaTime());
  // The move asked for above waits for the physics step, so this measures from where the body
  // still stands.
  return withinReach(*rb, *player, range);
}

gf::Collider* strikeCircle(const gf::Transform& boss, gf::Vec3 offset, float radius,
                           gf::LayerMask mask) {
  const gf::Vec3 centre = boss.position() + boss.right() * offset.x + boss.up() * offset.y;
  gf::PhysicsWorld& world = boss.object().scene().system<gf::PhysicsWorld>();
  return world.overlap(gf::QueryShape::circle(centre.xy(), radius), mask).collider;
}

void deathStep(const enemy& health, gf::AnimationController& anim, const std::string& trigger,
               float& timer, const gf::Ref<gf::SceneObject>& remains) {
  if (health.currentHealth > 0) return;
  anim.setTrigger(trigger);
  // The timer is tested before it grows, so removal falls on a later frame than the one that
  // reaches the limit: with frames of 0.5 s it reads 2.0 after the fourth, and the fifth destroys.
  if (timer < kDeathSeconds) {
    timer += anim.time().deltaTime();
    return;
  }
  if (gf::SceneObject* gone = remains.get()) gone->scene().destroy(*gone);
}

} // namespace boss
