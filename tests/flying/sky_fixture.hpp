#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/support/level_fixture.hpp"

namespace flyingtest {

/// tests/fixtures/flying/sky.json: the character "Player1" at (0, 0.5) on wide ground with its
/// sword (flag `hit`), and, all inactive until a test wakes them: the bat "Bat" (speed 2, sight
/// 5, home "BatHome" at (4, 3), sound "Bat/DashSound", bounce 3) and "LittleBird" (speed 1,
/// bounce 3), both on weightless bodies of mass 1; the birds "Bird" and "Bird2" (speed 2, homes
/// at (10, 4) and (12, 4), health 6 on their child "Body", controller "bird_death") steered by
/// the zone "ChaseZone" (4 × 3 at (11, 1.5)); the shooter "Shooter" (speed 2, sight 8, range 4,
/// home (30, 3), muzzle half a unit below); the boss "Boss" at (60, 4) (health 10, sight 10,
/// range 5, muzzle half a unit below, rain between x 55 and 65 every second). Templates are bare
/// objects named Shot, Rock, Blood, Coin and DeathPuff.
class Sky : public gftest::Level {
public:
  static constexpr float kDt = kStep;

  Sky() : gftest::Level("flying", "sky") {}
  void SetUp() override { frames(1); }

  /// Activates `name` (its components start in the next frame).
  gf::SceneObject& wake(const std::string& name) {
    gf::SceneObject& o = object(name);
    o.setActive(true);
    return o;
  }
  /// Holds the character still at `at`: a kinematic body with no velocity stays put exactly.
  void hold(gf::Vec2 at) {
    body().setBodyType(gf::BodyType::Kinematic);
    place(at);
  }
  /// Puts `name` at `at` (z 0).
  void put(const std::string& name, gf::Vec2 at) { object(name).transform().setPosition({at, 0}); }
  gf::Vec2 where(const std::string& name) { return object(name).transform().position().xy(); }
  gf::Vec2 heroAt() { return object("Player1").transform().position().xy(); }
  /// The turn about y of `name`, degrees in [0, 360).
  float turn(const std::string& name) { return object(name).transform().eulerAngles().y; }

  /// Runs frames until `done` holds (at most `limit`); returns the game time at the start of
  /// the frame that made it hold, or -1.
  template <class Fn> double startOfFrameWhen(Fn done, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      const double start = engine.time().time();
      frames(1);
      if (done()) return start;
    }
    return -1;
  }
};

} // namespace flyingtest
