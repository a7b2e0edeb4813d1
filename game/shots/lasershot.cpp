#include "game/shots/lasershot.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/player/player.hpp"
#include "game/shots/shot_common.hpp"

namespace {

/// Closer in x than this, the shot does not pick a side.
constexpr float kSameX = 0.00001f;

} // namespace

void lasershot::describe(gf::Schema<lasershot>& s) {
  s.field("force", &lasershot::force)
      .field("destroyEffect", &lasershot::destroyEffect)
      .field("lifeTime", &lasershot::lifeTime)
      .field("whatIsSolid", &lasershot::whatIsSolid)
      .field("damage", &lasershot::damage)
      .field("distance", &lasershot::distance);
  s.method("DestroyProjectile", &lasershot::DestroyProjectile);
}

void lasershot::onStart() {
  rb = getComponent<gf::RigidBody>();
  player = scene().findWithTag("Player");
  // A shot fired after the character has gone (before the level reloads) has nobody to fly at.
  if (!player) return DestroyProjectile();

  const gf::Vec2 d = player->transform().position().xy() - transform().position().xy();
  const float side = std::abs(d.x) <= kSameX ? 0.0f : std::copysign(1.0f, d.x);
  rb->setVelocity(gf::Vec2{side, 0} * force);
  transform().setEulerAngles({0, 0, shots::facingDegrees(d)});
  invoke("DestroyProjectile", lifeTime);
}

void lasershot::onUpdate() {
  // A bashing character neither gets hurt nor stops the shot.
  const gf::SceneObject* character = player::namedObject(scene());
  if (character && character->getComponent<::player>()->IsBashing) return;
  const gf::QueryHit hit = shots::castRight(*this, distance, whatIsSolid);
  if (!hit) return;
  shots::hurtCharacter(scene(), *hit.collider, damage);
  DestroyProjectile();
}

void lasershot::DestroyProjectile() { shots::end(*this, destroyEffect); }

GF_REGISTER_COMPONENT(lasershot)
