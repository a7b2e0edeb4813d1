/*
 * Gives flying creatures their shared moves as free functions that keep no state of their own;
 * callers pass in the body, sword or shot time to be changed. Only `knockBack` has an effect after
 * it returns, through a routine run by the owner.
 */
#include "game/enemies/flight.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/player/meleeAttack.hpp"

namespace flight {
namespace {

/// Scaled seconds the bounce back lasts before the body is stopped.
constexpr float kKnockBackSeconds = 0.1f;

// Both parameters are taken by value because the routine resumes after its caller has returned.
gf::Routine stopAfter(gf::Ref<gf::RigidBody> rb, float seconds) {
  co_await gf::waitSeconds(seconds);
  rb->setVelocity({0, 0});
}

} // namespace

gf::Ref<gf::Transform> findPlayer(const gf::Engine& engine) {
  gf::SceneObject* hero = engine.findWithTag("Player");
  return hero ? gf::Ref<gf::Transform>(hero->transform()) : nullptr;
}

void face(gf::Transform& self, float playerX, Facing facing) {
  const bool rightOfPlayer = self.position().x > playerX;
  // To the right of the player, `AwayWhenRight` gives true == true and a half turn,
  // `TowardWhenRight` true == false and none. Equal x counts as not being to the right.
  const bool turned = rightOfPlayer == (facing == Facing::AwayWhenRight);
  self.setRotation(gf::Quat::euler(0, turned ? 180.0f : 0.0f, 0));
}

void knockBack(gf::Component& owner, gf::RigidBody& rb, gf::Vec3 player, float force,
               meleeAttack& sword) {
  const gf::Vec3 away = (owner.transform().position() - player).normalized();
  rb.addImpulse(away.xy() * force);
  sword.hit = false;
  owner.startRoutine(stopAfter(rb, kKnockBackSeconds));
}

void shoot(gf::Scene& scene, const gf::TemplateRef& bullet, const gf::Transform& muzzle,
           float& nextFireTime, float gameTime, float fireRate) {
  gf::instantiate(scene, bullet, muzzle.position(), gf::Quat{});
  nextFireTime = gameTime + fireRate;
}

} // namespace flight
