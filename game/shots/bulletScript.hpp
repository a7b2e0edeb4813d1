#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class RigidBody;
class SpriteRenderer;
} // namespace gf
class player;

/// The keyboard shooter's bullet: flies left or right by the character's facing at its spawn,
/// with the sprite flipped when it flies left. It has no hit test; it ends `lifeTime` seconds
/// after its first frame.
class bulletScript : public gf::Component {
public:
  /// The first `player` of the scene (first frame).
  gf::Ref<::player> fk;

  static void describe(gf::Schema<bulletScript>& s);

  /// Seconds of scaled time from the first frame until the bullet removes itself.
  float lifeTime = 3;

  /// Takes the character's `dir` and the own sprite renderer, and schedules the end.
  void onStart() override;
  /// Sets the velocity to (±`speed` × the frame time, 0): left for `direction` 1, right for 0;
  /// any other `direction` leaves the body and the sprite alone.
  void onUpdate() override;

private:
  /// Its rigid body; set in scene files.
  gf::Ref<gf::RigidBody> rb;
  /// Speed factor; set in scene files.
  float speed = 5;
  /// The character's `dir` at the first frame: 1 left, 0 right.
  int direction = 0;
  /// Its own sprite renderer (first frame).
  gf::Ref<gf::SpriteRenderer> sr;
};
