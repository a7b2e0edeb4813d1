#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

namespace gf {
class RigidBody;
}

/// An object that falls at a constant speed by its body's velocity, drawn upside down, and
/// breaks on the character (hurting it by `damage`), on an object tagged "ground", or when its
/// lifetime `destroyTime` runs out. Anything else it touches leaves it falling.
class FallingObject : public gf::Component {
public:
  /// Played when the object hits the character.
  gf::ShakePreset fallSpikeShake;
  /// Hearts passed to `playerTakeDamage`.
  int damage = 10;
  /// Lifetime in scaled seconds: the object breaks in the first frame in which it has lived
  /// longer. With 0 it breaks in its second frame.
  float destroyTime = 0;
  /// Fall speed, units per second.
  float fallSpeed = 5;
  /// Copied exactly as stored (at the template's own placement) when the object breaks.
  gf::TemplateRef destroyEffect;

  static void describe(gf::Schema<FallingObject>& s);

  /// Looks up the body and mirrors the object upside down (negates the local scale's y).
  void onStart() override;
  /// Holds the body's velocity at (0, -fallSpeed), so gravity shows no effect.
  void onFixedStep() override;
  void onUpdate() override;
  void onCollisionBegin(const gf::Collision& collision) override;

private:
  /// Copies `destroyEffect` as stored and destroys this object at the end of the frame.
  void DestroyObj();

  /// Scaled seconds alive so far.
  float timer = 0;
  gf::Ref<gf::RigidBody> rb;
};
