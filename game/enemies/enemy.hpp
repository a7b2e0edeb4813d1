#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class AudioSource;
}
class heathBar;

/// The health of a damageable enemy or boss. Attackers call `TakeDamage`; the enemy's own frame
/// step keeps its health bar up to date and, once health is at or below zero, plays the death
/// sound, drops the coin, spawns the death effect, removes the linked barrier and destroys its
/// object. Movement and boss components read `currentHealth`, `max_health` and `IsStunned`.
class enemy : public gf::Component {
public:
  // What the enemy and its watchers read every frame comes first, close together.
  /// Full health, in points; copied into `currentHealth` on the first frame.
  float max_health = 0;
  /// Health left, in points; never clamped. At or below 0 means dead.
  float currentHealth = 0;
  /// Set by every hit; cleared `stunTime` seconds after the latest hit.
  bool IsStunned = false;
  /// The health-bar fill updated every frame; may be empty (logged every frame).
  gf::Ref<::heathBar> heathBar;
  gf::TemplateRef deathEffect;
  /// Spawned at the enemy on every hit.
  gf::TemplateRef blood;
  /// Dropped where the enemy dies.
  gf::TemplateRef coin;
  /// Played at the enemy's position when it dies; outlives the enemy.
  gf::AudioClipHandle deathSound;
  float volume = 0.5f;
  /// The visible bar, activated by every hit; may be empty.
  gf::Ref<gf::SceneObject> healthbar;
  /// Deactivated when the enemy dies; may be empty.
  gf::Ref<gf::SceneObject> barrier;
  /// Spawned where the barrier was.
  gf::TemplateRef barrierEffect;
  gf::Ref<gf::AudioSource> breakSound;
  /// Scaled seconds a stun lasts after the latest hit; 0 or less ends it at the next routine
  /// step. A stun that never ended would make a fleeing bird flee for good.
  float stunTime = 0.5f;

  static void describe(gf::Schema<enemy>& s);

  void onStart() override;
  void onUpdate() override;

  /// One hit of `damage` points: shows the bar, stuns, lowers health (a negative damage raises
  /// it), spawns `blood` and flashes the sprite renderer on this object red for 0.1 s. Checks
  /// nothing and destroys nothing; death is handled by the enemy's next frame step.
  void TakeDamage(int damage);

private:
  gf::Routine ResetColorAfterHit(gf::Color colour);
  gf::Routine ResetStunAfterSeconds(float seconds);
  void die();

  /// The sprite's own colour while a flash is on; a hit inside a flash restores this, not red.
  gf::Color m_unflashed;
  gf::RoutineHandle m_flash;
  gf::RoutineHandle m_stun;
};
