/*
 * Looks up the installed physics module, turning its absence into an exception.
 */
#include "engine/physics/physics.hpp"

#include <stdexcept>

namespace gf {

PhysicsModule& Physics::module(Engine& engine) {
  if (auto* m = engine.module<PhysicsModule>()) return *m;
  throw std::logic_error("the physics module is not installed");
}

} // namespace gf
