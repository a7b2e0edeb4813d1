#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class SpriteRenderer;
} // namespace gf

/// The kit's one health component, on the kit player and on every kit enemy. A hit that leaves
/// health plays "hurt" and starts an invulnerability (red flashes; for an owner on the player's
/// layer 10, layers 10 and 11 stop colliding); a hit that empties it plays "die" once and
/// switches off `components`.
class Health : public gf::Component {
public:
  /// Physics layers that stop colliding while an owner on the player's layer is invulnerable.
  static constexpr int kInvulnerableLayerA = 10;
  static constexpr int kInvulnerableLayerB = 11;
  /// The kit player's layer.
  static constexpr int kPlayerLayer = kInvulnerableLayerA;

  /// Full health, and the upper bound of `currentHealth`.
  float startingHealth = 0;
  /// Health left, within 0..`startingHealth`; set to `startingHealth` at creation.
  float currentHealth = 0;
  gf::Ref<gf::AnimationController> anim;
  /// Set once the death has been played; never cleared.
  bool dead = false;
  /// Invulnerability after a hit, scaled seconds.
  float iFramesDuration = 0;
  /// Red-and-white flashes during the invulnerability.
  int numberOfFlashes = 0;
  gf::Ref<gf::SpriteRenderer> spriteRend;
  /// The owner's components switched off at death, in this order. Scene files name each one
  /// exactly, as {"id": object id, "component": index on that object}.
  std::vector<gf::Ref<gf::Component>> components;
  bool invulnerable = false;

  static void describe(gf::Schema<Health>& s);

  /// The `Health` on `object`; throws `gf::MissingReference` when there is none (the kit
  /// expects one on everything tagged "Player" or "Enemy").
  static Health& of(gf::SceneObject& object);

  void onCreate() override;
  /// Ends a running invulnerability: its routine dies with the object, and the layers it
  /// switched off must not stay off for everyone.
  void onDisable() override;

  /// Ignored while invulnerable. Lowers health by `_damage` (negative heals), clamped to
  /// 0..`startingHealth`; with health left plays "hurt" and starts the invulnerability, at 0
  /// plays "die" and disables `components`, once.
  void TakeDamage(float _damage);
  /// Raises health by `_value`, clamped; does not revive.
  void AddHealth(float _value);
  /// `numberOfFlashes` red-and-white flashes over `iFramesDuration`, with layers 10 and 11 not
  /// colliding meanwhile when the owner is on the player's layer. With no flashes it ends in the
  /// step that starts it.
  gf::Routine Invunerability();

private:
  /// `health` within 0..`startingHealth`.
  float clamped(float health) const;
  void setInvulnerable(bool on);
};
