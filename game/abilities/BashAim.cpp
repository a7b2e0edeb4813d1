/*
 * Writes the stick's angle as an absolute z rotation on each enable and update, so repeated calls
 * with the same input do not add up.
 */
#include "game/abilities/BashAim.hpp"

#include "engine/core/transform.hpp"
#include "game/player/aiming.hpp"
#include "game/touch/mobileJoystickNew.hpp"

void BashAim::describe(gf::Schema<BashAim>& s) { s.field("joystick", &BashAim::joystick); }

void BashAim::aim() {
  const gf::Vec2 input = joystick->joystickPosition;
  if (!aiming::deflected(input)) return;
  transform().setRotation(gf::Quat::euler(0, 0, aiming::angleDegrees(input)));
}

GF_REGISTER_COMPONENT(BashAim)
