/*
 * Opens the one-way platform on a downward swipe and closes it once the player is airborne.
 */
#include "game/platforms/verticalPlatform.hpp"

#include "engine/physics/one_way_platform.hpp"
#include "game/player/player.hpp"
#include "game/touch/SwipeManager.hpp"

void verticalPlatform::describe(gf::Schema<verticalPlatform>& s) {
  s.field("effector", &verticalPlatform::effector).field("player", &verticalPlatform::player);
}

void verticalPlatform::onStart() { effector = getComponent<gf::OneWayPlatform>(); }

void verticalPlatform::onUpdate() {
  // A swipe made in the air is undone in the same frame.
  if (SwipeManager::swipeDown) effector->rotationalOffset = kOpenFromAbove;
  // While the player is grounded the offset keeps its last value, so an opened platform stays open
  // until the fall begins.
  if (!player->IsGrounded()) effector->rotationalOffset = kSolidFromAbove;
}

GF_REGISTER_COMPONENT(verticalPlatform)
