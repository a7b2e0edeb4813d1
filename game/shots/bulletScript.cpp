/*
 * Latches the character's facing on the first frame and steers by that copy afterwards, so a
 * character who turns round does not turn bullets already in flight.
 */
#include "game/shots/bulletScript.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/player.hpp"

void bulletScript::describe(gf::Schema<bulletScript>& s) {
  s.field("rb", &bulletScript::rb)
      .field("speed", &bulletScript::speed)
      .field("fk", &bulletScript::fk)
      .field("lifeTime", &bulletScript::lifeTime);
}

void bulletScript::onStart() {
  // Overwrites any `fk` set through the schema.
  fk = scene().findObjectOfType<::player>();
  direction = fk->dir;
  sr = getComponent<gf::SpriteRenderer>();
  // Nothing else ends a bullet: without this, every shot would fly on for ever.
  scene().destroy(object(), lifeTime);
}

void bulletScript::onUpdate() {
  // Without this test, a stray value such as 2 would count as right.
  if (direction != 0 && direction != 1) return;
  const bool left = direction == 1;
  rb->setVelocity({(left ? -speed : speed) * time().deltaTime(), 0});
  // Written for both directions, so a sprite that starts flipped is turned back when flying right.
  sr->flipX = left;
}

GF_REGISTER_COMPONENT(bulletScript)
