#pragma once

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/template_store.hpp"
#include "game/enemies/enemy.hpp"
#include "tests/support/level_fixture.hpp"

namespace shooterstest {

/// tests/fixtures/shooters/range.json: the character at (0, 0.5) (box 0.7 x 1) on wide ground,
/// the camera at the origin. Inactive "Prototypes" holds the shots copied by the tests and the
/// shooters: LaserShot (force 4, ray 0.5), FollowingBullet (speed 5, ray 0.3), Ray (force 2,
/// ray 0.5), Bolt (the player's shot: speed 10, ray 0.3, 3 damage), FloatShot (force 3, ray 0.5,
/// 2 damage, harmless 0.1 s) and Bullet (bulletScript, speed 50); every shot lives 1 s, meets
/// Ground, Player and Enemy and does 1 damage unless said otherwise; effects are bare "Spark"
/// copies. Targets: the wall at (20, 5) (0.5 x 2, Ground), the enemy "Foe" at (-10, 5) (0.6
/// box, 10 points), the untagged "Rock" at (-10, 10) on the Enemy layer. Shooters: the
/// disabled "Laser" (bursts of "Beam" every 0.5 s from (41, 10.5)), the disabled "LaserFly" at
/// (50, 10) (a "Spore" every 0.5 s), "Floater" at (30, 3) firing FloatShot from (29, 3) with
/// its chase zone 6 x 4 around (30, 1), "Spawner" (bulletSpawn, turned 30 degrees) and "Arrow"
/// (ArrowRotation) at (2, 1).
class Range : public gftest::Level {
public:
  Range() : gftest::Level("shooters", "range") {}
  /// Lets the character settle on the ground (it comes to rest a little above y 0.5).
  void SetUp() override { frames(10); }

  /// A copy of the prototype `name` at `at`, turned `degrees` about z; it starts next frame.
  gf::SceneObject& spawn(const std::string& name, gf::Vec2 at, float degrees = 0) {
    return gf::instantiate(engine.activeScene(),
                           gf::TemplateRef::live(object("Prototypes/" + name)), {at, 0},
                           gf::Quat::euler(0, 0, degrees));
  }
  template <class T> T& part(const std::string& path) { return *object(path).getComponent<T>(); }

  /// Live copies named `name` (prototypes and objects being destroyed do not count).
  int count(const std::string& name) {
    int n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && o.activeInHierarchy() && !o.destroying()) ++n;
    });
    return n;
  }
  /// The one live copy named `name`.
  gf::SceneObject& only(const std::string& name) {
    gf::SceneObject* found = nullptr;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && o.activeInHierarchy() && !o.destroying()) found = &o;
    });
    if (!found) throw std::runtime_error("no live object named " + name);
    return *found;
  }
  /// True once `o` is gone or going.
  static bool ended(const gf::Ref<gf::SceneObject>& o) { return !o || o->destroying(); }

  /// Log lines that read exactly `text`.
  int lines(const std::string& text) const {
    int n = 0;
    for (const auto& l : log.lines())
      n += l.text == text ? 1 : 0;
    return n;
  }

  enemy& foe() { return part<enemy>("Foe"); }
  gf::Vec2 at(const gf::SceneObject& o) { return o.transform().position().xy(); }

  gf::LogCapture log;
};

} // namespace shooterstest
