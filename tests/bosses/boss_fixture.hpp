#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/animation_controller.hpp"
#include "engine/core/random.hpp"
#include "tests/support/level_fixture.hpp"

namespace bosstest {

/// tests/fixtures/bosses/arena.json: the character "Player1" at (0, 0.5) on wide ground, with
/// its saved hearts and 0.5 s of immunity; a wall at x −6; the camera shaker; and four bosses at
/// x 6, asleep until a test wakes one: "FrogBoss" (controller frog_boss, bite 1.5 to its front,
/// radius 1, 2 damage), "LevelOneFrog" (frog_lvl1, at z 2), "Skeleton" (skeleton_boss, swing
/// 1.2 to its front and 0.4 down, radius 0.8, 2 damage) and "Spitter" (a bare boss body whose
/// child "Spawner" spits every 2 − 1 s; a spit does 1 damage, lives 3 s and ends in "Splash").
/// Each boss keeps its health in a disabled `enemy`, so its death animation plays out. "Decoy"
/// is an inactive collider tagged "Player" at x 3.
class Arena : public gftest::Level {
public:
  Arena() : gftest::Level("bosses", "arena") {}
  /// One frame, so that the character has its saved health.
  void SetUp() override {
    frames(1);
    full = health();
  }

  /// Activates `name` with the random stream seeded to `seed`; it starts in the next frame.
  gf::SceneObject& wake(const std::string& name, std::uint64_t seed = 1) {
    engine.random().setSeed(seed);
    object(name).setActive(true);
    return object(name);
  }
  gf::AnimationController& anim(const std::string& name) {
    return *object(name).getComponent<gf::AnimationController>();
  }
  std::string state(const std::string& name) { return anim(name).currentStateName(); }
  template <class T> T& behaviour(const std::string& name) { return *anim(name).getBehaviour<T>(); }
  /// Runs frames until `name` is in `target`; false when `limit` frames pass first.
  bool until(const std::string& name, const std::string& target, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (state(name) == target) return true;
    }
    return false;
  }
  /// Holds the character still at `at`, out of gravity's reach.
  void hover(gf::Vec2 at) {
    body().setGravityScale(0);
    place(at);
  }
  float health() { return hero().currentHealth; }
  /// Hearts lost since the first frame.
  float lost() { return full - health(); }
  gf::Vec3 at(const std::string& name) { return object(name).transform().position(); }

  /// Live objects named `name` (template copies keep the template's name).
  int count(const std::string& name) {
    int n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && !o.destroying()) ++n;
    });
    return n;
  }
  gf::SceneObject* first(const std::string& name) {
    gf::SceneObject* found = nullptr;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (!found && o.name() == name && !o.destroying()) found = &o;
    });
    return found;
  }

  float full = 0;

  /// A seed whose first 0-or-1 pick is `pick`.
  static std::uint64_t seedPicking(int pick) {
    for (std::uint64_t seed = 1;; ++seed)
      if (gf::Random(seed).range(0, 2) == pick) return seed;
  }
};

} // namespace bosstest
