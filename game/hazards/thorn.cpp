#include "game/hazards/thorn.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/player/player.hpp"

void thorn::describe(gf::Schema<thorn>& s) {
  s.field("player", &thorn::player).field("Damage", &thorn::Damage);
}

// Begin as well as stay: the first step of a contact is no stay, and hurts all the same.
void thorn::onCollisionBegin(const gf::Collision& collision) { hurt(*collision.object); }
void thorn::onCollisionStay(const gf::Collision& collision) { hurt(*collision.object); }

void thorn::onTriggerBegin(gf::Collider& other) { hurtThrough(other); }
void thorn::onTriggerStay(gf::Collider& other) { hurtThrough(other); }

void thorn::hurtThrough(gf::Collider& other) {
  // A bashing character passes through the trigger, though not through a solid collider.
  if (player && player->IsBashing) return;
  hurt(other.object());
}

void thorn::hurt(gf::SceneObject& other) {
  player = other.getComponent<::player>();
  if (player) player->playerTakeDamage(Damage);
}

GF_REGISTER_COMPONENT(thorn)
