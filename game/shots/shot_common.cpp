/*
 * Gives the shots one ray test, one aiming formula, one way to hurt the character and one ending,
 * so that they differ only in how they fly and when they call these.
 */
#include "game/shots/shot_common.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/player/aiming.hpp"
#include "game/player/player.hpp"

namespace shots {

gf::QueryHit castRight(const gf::Component& shot, float distance, gf::LayerMask mask) {
  const gf::Vec2 from = shot.transform().position().xy();
  return gf::Physics::world(shot).raycast(from, {1, 0}, distance, mask);
}

// For d (3, 3) the reversed vector (-3, -3) has the angle -135, and adding 180 gives 45, the
// direction of d.
float facingDegrees(gf::Vec2 d) { return aiming::angleDegrees(-d) + 180; }

bool hurtCharacter(gf::Scene& scene, const gf::Collider& hit, int damage) {
  if (!hit.object().compareTag("Player")) return false;
  gf::Log::info("Hit");
  player::byName(scene).playerTakeDamage(damage);
  return true;
}

void end(gf::Component& shot, const gf::TemplateRef& effect) {
  // A hit and the scheduled end may fall in one frame: the shot ends once.
  if (shot.object().destroying()) return;
  // The effect comes first, while the shot's position is at hand.
  gf::instantiate(shot.scene(), effect, shot.transform().position(), gf::Quat{});
  shot.scene().destroy(shot.object());
}

} // namespace shots
