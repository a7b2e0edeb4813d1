/*
 * Loads the cap from saved progress once at the start, then lets trigger contacts raise the stock
 * by one pickup at a time until it reaches that cap.
 */
#include "game/player/buletCountScript.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"
#include "game/progress/saved_progress.hpp"

void buletCountScript::describe(gf::Schema<buletCountScript>& s) {
  s.field("bulletCount", &buletCountScript::bulletCount)
      .field("player", &buletCountScript::player)
      .field("maxBullets", &buletCountScript::maxBullets);
}

void buletCountScript::onStart() {
  maxBullets = prefs().getInt(progress::kMaxBullets, progress::kMaxBulletsDefault);
}

void buletCountScript::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("bullet")) return;
  // A full stock leaves the pickup for later.
  if (bulletCount >= maxBullets) return;
  // With a cap of 3, a stock of 2 becomes 3 here, and the next pickup fails the check above.
  bulletCount += 1;
  scene().destroy(other.object());
}

GF_REGISTER_COMPONENT(buletCountScript)
