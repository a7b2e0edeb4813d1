/*
 * Rebuilds the position from x and y alone, so z becomes 0.
 */
#include "game/motion/step_toward.hpp"

#include "engine/core/transform.hpp"

namespace motion {

void stepToward(gf::Transform& self, gf::Vec2 target, float maxStep) {
  self.setPosition({gf::moveTowards(self.position().xy(), target, maxStep), 0});
}

} // namespace motion
