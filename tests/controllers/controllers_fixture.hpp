#pragma once

#include "engine/core/scene.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/controllers/Controller2D.hpp"
#include "game/controllers/GroundCheck.hpp"
#include "game/controllers/Movement.hpp"
#include "tests/support/level_fixture.hpp"

namespace controllertest {

/// tests/fixtures/controllers/movement.json: ground with its top at y 0 from x -30 to 30; the
/// character "Hero" (a 1x1 box, `Movement`) standing at x -5; the bashable "Rock" (a trigger
/// circle of radius 0.5 on a weightless body) at (2.5, 1); the hidden "Arrow"; a main camera at
/// (1, 1) showing 72 pixels per unit; and a `GroundCheck` casting from "Probe" (-20, 50) to
/// place "Feet" (-19, 7, 3).
class MovementLevel : public gftest::Level {
public:
  MovementLevel() : gftest::Level("controllers", "movement") {}

  Movement& hero() { return *object("Hero").getComponent<Movement>(); }
  gf::RigidBody& heroBody() { return *object("Hero").getComponent<gf::RigidBody>(); }
  gf::RigidBody& rockBody() { return *object("Rock").getComponent<gf::RigidBody>(); }
  /// The screen pixel that the main camera shows at world point `world`.
  static gf::Vec2 screenOf(gf::Vec2 world) {
    return {640 + (world.x - 1) * 72, 360 + (world.y - 1) * 72};
  }
};

/// tests/fixtures/controllers/raycast.json: a room on layer "Ground" (floor top at y 0, walls'
/// inner faces at x -10 and 10, ceiling underside at y 6) and "Box", a 1x2 box standing at
/// (0, 1) with a `Controller2D` that collides with "Ground". Tests add slopes and ledges.
class RaycastLevel : public gftest::Level {
public:
  RaycastLevel() : gftest::Level("controllers", "raycast") {}

  Controller2D& controller() { return *object("Box").getComponent<Controller2D>(); }
  gf::Vec3 boxPosition() { return object("Box").transform().position(); }
  void placeBox(gf::Vec2 position) { object("Box").transform().setPosition(position); }
  /// Moves the box by `velocity` and returns the displacement that was applied.
  gf::Vec3 move(gf::Vec3 velocity) {
    const gf::Vec3 before = boxPosition();
    controller().Move(velocity);
    return boxPosition() - before;
  }

  /// A static box on layer "Ground" of `size` around `center`, turned by `degrees`.
  gf::SceneObject& addBlock(gf::Vec2 center, gf::Vec2 size, float degrees = 0) {
    gf::SceneObject& o = engine.activeScene().createObject("Block");
    o.setLayer(ground());
    o.transform().setPosition(center);
    o.transform().setEulerAngles({0, 0, degrees});
    o.addComponent<gf::BoxCollider>().setSize(size);
    return o;
  }
  /// A slope rising to the right at `degrees` from its foot at (`footX`, 0): the top face of a
  /// large turned box that reaches below the floor at the foot.
  void addSlope(float footX, float degrees) {
    constexpr float kSide = 20, kBelowFoot = 2;
    const float a = degrees * gf::kDegToRad;
    const gf::Vec2 along{std::cos(a), std::sin(a)}, normal{-std::sin(a), std::cos(a)};
    const gf::Vec2 topCenter = gf::Vec2{footX, 0} + along * (kSide / 2 - kBelowFoot);
    addBlock(topCenter - normal * (kSide / 2), {kSide, kSide}, degrees);
  }

private:
  int ground() const { return engine.project().layerIndex("Ground"); }
};

} // namespace controllertest
