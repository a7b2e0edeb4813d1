#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}
class player;

/// A talk zone. The character "Player1" entering it hears `voice1` and sets `entered`, which the
/// dialogue waits for; in every frame the zone sets the character's `maxSpeed` to 8 while
/// `can_move` holds and to 0 while it does not (the dialogue clears and sets it).
class freeze : public gf::Component {
public:
  /// The character that the zone holds.
  gf::Ref<::player> player;
  /// Set on the first entry, never cleared: the dialogue's signal to start.
  bool entered = false;
  /// Played on every entry.
  gf::Ref<gf::AudioSource> voice1;
  /// While false the character's running speed is held at 0.
  bool can_move = true;

  static void describe(gf::Schema<freeze>& s);

  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

private:
  /// Sets `maxSpeed` to 0, and to 8 four scaled seconds later; each write lasts only until the
  /// zone's next frame, which writes the speed that `can_move` asks for.
  gf::Routine StopPlayerMovement();
};
