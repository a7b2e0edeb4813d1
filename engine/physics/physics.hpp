#pragma once

// Everything game code needs of the physics: the components, the world and its queries.
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/one_way_platform.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace gf {

/// Shorthands for components and game code.
class Physics {
public:
  /// The physics world of `component`'s scene (for queries).
  static PhysicsWorld& world(const Component& component) {
    return component.scene().system<PhysicsWorld>();
  }
  /// The engine's physics module; throws `std::logic_error` when it is not installed.
  static PhysicsModule& module(Engine& engine);
  /// See `PhysicsModule::ignoreLayerCollision`.
  static void ignoreLayerCollision(Engine& engine, int a, int b, bool ignore = true) {
    module(engine).ignoreLayerCollision(a, b, ignore);
  }
  static bool layersCollide(Engine& engine, int a, int b) {
    return module(engine).layersCollide(a, b);
  }
};

} // namespace gf
