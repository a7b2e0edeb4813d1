#pragma once

#include <string>

#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/level_fixture.hpp"

namespace walkertest {

/// tests/fixtures/walkers/level.json: ground with its top at y 0 from x -200 to 200, the
/// character at (0, 0.5) with 4 hearts and a 1.5 s cooldown.
/// - Shelves with their tops at y 5: "OpenShelf" (x 25..35, plain ledges), "WalledShelf"
///   (x 45..55, a wall standing on it from x 54.5) and "CornerShelf" (x 65..75, a wall hanging
///   just past its right end from y 5.3). The patrolling "Leaper" (1×1, mass 1, speed 2, leap 6,
///   sight box 8×3, probes 0.7 ahead of its centre with radius 0.1) starts at (50, 5.5) facing
///   right.
/// - The orange "Slime" (3 points, speed 3, sight 10) at (100, 0.3); its small slime "SmallSlime"
///   is an orange slime too, with 1 point.
/// - The green slime "Green" (speed 2, trigger zone radius 3, kinematic) at (150, 0.5, 0.5) and
///   an untagged "Crate" hovering at (170, 0.5).
/// - The runner "Runner" at (-150, 0.5), and "ThornRunner" (with thorns of 1 heart) on the
///   "Lane" (top at y 20, x -150..-50) at (-140, 20.5).
class Walkers : public gftest::Level {
public:
  Walkers() : gftest::Level("walkers", "level") {}
  void SetUp() override { frames(1); }

  template <class T> T& component(const std::string& path) {
    return *object(path).getComponent<T>();
  }
  gf::RigidBody& bodyOf(const std::string& path) { return component<gf::RigidBody>(path); }
  /// Puts the character at `position` with gravity off, so it stays there.
  void hover(gf::Vec2 position) {
    body().setGravityScale(0);
    place(position);
  }
  /// Calls the operation `name` the way a clip event does.
  void call(const std::string& path, const std::string& type, const std::string& name) {
    for (const auto& c : object(path).components())
      if (c->typeName() == type) gf::callMethod(*c, name, {});
  }
  /// Live objects named `name` (template copies keep the template's name).
  int count(const std::string& name) {
    int n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && !o.destroying()) ++n;
    });
    return n;
  }
};

} // namespace walkertest
