/*
 * One downward ray per frame is stored in `Hit2D`, and the marker is placed from that stored
 * result in world space, with z set to 0.
 */
#include "game/controllers/GroundCheck.hpp"

#include "engine/physics/physics.hpp"

namespace {

constexpr float kRayLength = 100.0f;

} // namespace

void GroundCheck::describe(gf::Schema<GroundCheck>& s) {
  s.field("rayCastOrigin", &GroundCheck::rayCastOrigin)
      .field("playerFeet", &GroundCheck::playerFeet)
      .field("layerMask", &GroundCheck::layerMask);
}

void GroundCheck::GroundCheckMethod() {
  const gf::Vec2 origin = rayCastOrigin->position().xy();
  Hit2D = gf::Physics::world(*this).raycast(origin, {0, -1}, kRayLength, layerMask);
  // After a miss the marker keeps its last height.
  if (!Hit2D) return;
  playerFeet->setPosition({playerFeet->position().x, Hit2D.point.y, 0});
}

GF_REGISTER_COMPONENT(GroundCheck)
