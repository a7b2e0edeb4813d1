/*
 * Runs a talk zone in which the per-frame update, driven by `can_move`, and a timed routine
 * started on entry both write the character's `maxSpeed`.
 */
#include "game/hazards/freeze.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"

namespace {

/// The character's top running speed when free, and when held.
constexpr float kFreeSpeed = 8;
constexpr float kHeldSpeed = 0;
constexpr float kStopSeconds = 4;

} // namespace

void freeze::describe(gf::Schema<freeze>& s) {
  s.field("player", &freeze::player)
      .field("entered", &freeze::entered)
      .field("voice1", &freeze::voice1)
      .field("can_move", &freeze::can_move);
}

// Written without any test of position, so the zone governs the character's speed wherever it
// stands.
void freeze::onUpdate() { player->maxSpeed = can_move ? kFreeSpeed : kHeldSpeed; }

void freeze::onTriggerBegin(gf::Collider& other) {
  // Matched by object name, not by tag, so renaming the character silences the zone.
  if (other.object().name() != "Player1") return;
  voice1->play();
  entered = true;
  startRoutine(StopPlayerMovement());
}

gf::Routine freeze::StopPlayerMovement() {
  player->maxSpeed = kHeldSpeed;
  co_await gf::waitSeconds(kStopSeconds);
  player->maxSpeed = kFreeSpeed;
}

GF_REGISTER_COMPONENT(freeze)
