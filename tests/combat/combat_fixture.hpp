#pragma once

#include <string>

#include "engine/audio/audio_module.hpp"
#include "engine/core/scene.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/heathBar.hpp"
#include "game/player/meleeAttack.hpp"
#include "tests/support/level_fixture.hpp"

namespace combattest {

/// tests/fixtures/combat/arena.json: the character at (0, 0.5) on wide ground with its sword
/// (attack point one unit to its side, radius 0.9, 4 damage, 0.3 s cooldown); in front of it the
/// bat (10 points, at (1.5, 1), bar "BatBar/Fill" under the hidden "BatBar") and the slime
/// (3 points, at (1.8, 0.3), bar "SlimeBar/Fill", linked to the barrier "Gate" at (8, 1.5) and
/// the sound "BreakSound"); behind it a rock on the enemy layer without health; the five pickups
/// at x 30, 40, 50, 60 and 70. Templates are bare objects named Blood, Coin, DeathPuff,
/// BarrierDust, Slash0..2 and PickupPuff.
class Arena : public gftest::Level {
public:
  Arena() : gftest::Level("combat", "arena") {}
  void SetUp() override { frames(1); }

  enemy& foe(const std::string& name) { return *object(name).getComponent<enemy>(); }
  heathBar& bar() { return *object("BatBar/Fill").getComponent<heathBar>(); }
  meleeAttack& sword() { return *object("Player1").getComponent<meleeAttack>(); }
  bool gone(const std::string& path) { return engine.findPath(path) == nullptr; }

  /// Live objects named `name` (template copies keep the template's name).
  int count(const std::string& name) {
    int n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && !o.destroying()) ++n;
    });
    return n;
  }
  gf::SceneObject& only(const std::string& name) {
    gf::SceneObject* found = nullptr;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name) found = &o;
    });
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }
  /// The voices playing the clip `clip`.
  std::vector<const gf::Voice*> voices(const std::string& clip) {
    std::vector<const gf::Voice*> out;
    for (const gf::Voice* v : gf::AudioModule::of(engine).playing())
      if (v->clip && v->clip->name() == clip) out.push_back(v);
    return out;
  }
};

} // namespace combattest
