/*
 * Holds the character at the exit of the teleporter zone it last entered. The trigger callbacks
 * only record or clear the zone; the update reads that record and does the move.
 */
#include "game/hazards/playerTP.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/hazards/teleporter.hpp"
#include "game/player/player.hpp"

void playerTP::describe(gf::Schema<playerTP>& s) { s.field("offset", &playerTP::offset); }

void playerTP::onStart() {
  if (gf::SceneObject* hero = engine().findWithTag("Player"))
    player = hero->getComponent<::player>();
}

void playerTP::onUpdate() {
  if (!player) {
    gf::Log::error("Player reference not set in playerTP script!");
    return;
  }
  if (!currentTeleporter) return;

  const gf::Ref<teleporter> tp = currentTeleporter->getComponent<teleporter>();
  gf::Vec3 to = tp->GetDestination()->position();
  // With `offset` 1 and a destination at x = 10, `dir` 1 gives 9 and any other value gives 11.
  to.x += player->dir == 1 ? -offset : offset;
  transform().setPosition(to);
}

void playerTP::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("TP")) currentTeleporter = &other.object();
}

void playerTP::onTriggerEnd(gf::Collider& other) {
  // Where zones overlap, the exit from the old one can follow the entry to the new one, whose
  // record must survive.
  if (other.object().compareTag("TP") && currentTeleporter == &other.object())
    currentTeleporter = nullptr;
}

GF_REGISTER_COMPONENT(playerTP)
