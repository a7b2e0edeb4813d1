#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "tests/support/level_fixture.hpp"

namespace hazardtest {

/// tests/fixtures/hazards/level.json: the character on wide ground (top at y 0, tagged "ground")
/// with, along x: a crushing stone at -40 (its zone at -46), a falling platform at -20, a spike
/// released by its own trigger at 20, one released by a zone at 30 (zone at 34), an inactive rock
/// at 40, inactive sky spawners at 60 dropping between x 56 and 64, two overlapping wind zones at
/// 80 and 83, a talk zone at 100, teleporters at 120 (to 130, inside the one at 131, which sends
/// to 150) and at 160 (to 170).
class Level : public gftest::Level {
public:
  static constexpr float kBinaryStep = 0.125f; // adds up without rounding

  Level() : gftest::Level("hazards", "level") {}
  void SetUp() override { frames(1); }

  int count(const std::string& name) { return static_cast<int>(named(name).size()); }
  /// Runs `n` frames, noting every object seen at the end of one (effects remove themselves,
  /// so a count at the end misses the ones already gone).
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) {
      gftest::Level::frames(1, dt);
      engine.activeScene().forEachObject([&](gf::SceneObject& o) {
        m_seen[o.name()].try_emplace(o.uid(), o.transform().position());
      });
    }
  }
  /// How many objects named `name` were seen so far, and where the first of them was.
  int spawned(const std::string& name) { return static_cast<int>(m_seen[name].size()); }
  gf::Vec3 firstSeenAt(const std::string& name) { return m_seen[name].begin()->second; }
  template <class T> T& component(const std::string& path) {
    return *object(path).getComponent<T>();
  }
  /// Holds the character where it is put, out of gravity's reach.
  void hover(gf::Vec2 position) {
    body().setGravityScale(0);
    place(position);
  }

private:
  std::map<std::string, std::map<std::uint64_t, gf::Vec3>> m_seen; // by name, uid (in order)
};

} // namespace hazardtest
