#pragma once

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/player/BulletsBar.hpp"
#include "game/player/buletCountScript.hpp"
#include "game/player/weaponScript.hpp"
#include "game/touch/mobileJoystickNew.hpp"
#include "tests/support/level_fixture.hpp"

namespace abilitiestest {

/// tests/fixtures/abilities/level.json: the character (with the bash, a stock of 2 bullets and
/// `Raduis` 2, `BashTime` 0.1, `BashPower` 300) at (0, 0.5) on wide ground, the gun following it,
/// the joystick knob resting at (170, 170) and a bar of four bullet slots. Bashable objects float
/// at y 1.5: "Lantern" at x 10 (complete, with a "Guard" trigger carrying `bashError`), "Crate" at
/// x -10 (no body), "Ghost" at x 20 (no sprite). Two bullet pickups lie on each other at x -20.
class Level : public gftest::Level {
public:
  static constexpr gf::Vec2 kKnobRest{170, 170};
  /// Where the character stands in reach of each bashable object.
  static constexpr gf::Vec2 kNearLantern{9, 0.5f};
  static constexpr gf::Vec2 kNearCrate{-9, 0.5f};
  static constexpr gf::Vec2 kNearGhost{19, 0.5f};

  Level() : gftest::Level("abilities", "level") {}

  mobileJoystickNew& stick() {
    return *object("Canvas/Joystick/Knob").getComponent<mobileJoystickNew>();
  }
  weaponScript& gun() { return *object("Gun").getComponent<weaponScript>(); }
  buletCountScript& stock() { return *object("Player1").getComponent<buletCountScript>(); }
  BulletsBar& bar() { return *object("Canvas/Bullets").getComponent<BulletsBar>(); }
  float timeScale() { return engine.time().timeScale(); }

  /// One drag event with the finger `offset` canvas units from the knob's rest position.
  void drag(gf::Vec2 offset) {
    gf::PointerEvent e;
    e.position = kKnobRest + offset;
    e.pressed = true;
    stick().onDrag(e);
  }
  /// The finger lifts off the knob.
  void release() { stick().onPointerUp(gf::PointerEvent{}); }

  /// A finger on the screen, at `offset` from the knob's rest position (goes through the input
  /// and the UI layer, as on a device).
  void finger(const std::string& phase, gf::Vec2 offset) { touch(1, phase, kKnobRest + offset); }

  /// Objects of the active scene named `name` (live template copies included).
  int count(const std::string& name) {
    int n = 0;
    engine.scenes().activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && !o.destroying()) ++n;
    });
    return n;
  }
};

} // namespace abilitiestest
