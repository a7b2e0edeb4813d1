#include "game/hazards/windZone.hpp"

#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"

namespace {

/// Vertical velocity of a glide inside the updraft, and outside it.
constexpr float kRisingGlide = 8;
constexpr float kSinkingGlide = -3;

bool isHero(const gf::Collider& other) { return other.object().name() == "Player1"; }

} // namespace

void windZone::describe(gf::Schema<windZone>& s) { s.field("player", &windZone::player); }

void windZone::onTriggerBegin(gf::Collider& other) {
  if (isHero(other)) player->fallingSpeed = kRisingGlide;
}

void windZone::onTriggerEnd(gf::Collider& other) {
  // The sinking speed comes back whatever the character had before, and even when it is still
  // inside another zone.
  if (isHero(other)) player->fallingSpeed = kSinkingGlide;
}

GF_REGISTER_COMPONENT(windZone)
