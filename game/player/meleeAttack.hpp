#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

namespace gf {
class AudioSource;
}
class PlayerControls;
class player;
class shake;
class weaponScript;

/// The character's sword. Once `gotSword` is set, each `attack` stops the character, spawns the
/// next of three slash effects in front of it and damages every enemy in a circle there;
/// strokes are separated by `startTimeBtwAttack` seconds. Requests come from the "sword" action
/// (F) of this component's own input map and of the character's, and from on-screen controls.
class meleeAttack : public gf::Component {
public:
  /// Cooldown left, seconds; a stroke is possible at or below 0.
  float timeBtwAttack = 0;
  /// Cooldown set after each stroke, seconds.
  float startTimeBtwAttack = 0;
  /// Where slashes appear and hits are sought; moved in front of the character on each request.
  gf::Ref<gf::Transform> attackPos;
  /// Radius of the hit circle, world units.
  float attackRange = 1.78f;
  gf::LayerMask whatIsEnemy;
  /// Points passed to each enemy hit.
  int damage = 0;
  /// The slash effects, spawned in turn.
  gf::TemplateRef slashEffect0;
  gf::TemplateRef slashEffect1;
  gf::TemplateRef slashEffect2;
  gf::Ref<::shake> Shake;
  /// The gun of the object tagged "weapon", found on the first frame.
  gf::Ref<weaponScript> weapon;
  gf::Ref<::player> player;
  /// Sword unlocked (by the sword pickup).
  bool gotSword = false;
  /// Played when a stroke hits.
  gf::ShakePreset swordShake;
  /// Swing sound of a stroke that hits nothing.
  gf::Ref<gf::AudioSource> wieldSource;
  /// Sound of a stroke that hits.
  gf::Ref<gf::AudioSource> slashSource;
  /// The slash effect that comes next: 0, 1, 2, then 0 again.
  int counter = 0;
  /// Set by a stroke that hit at least one enemy; flying enemies clear it as they bounce back.
  bool hit = false;
  /// This component's own input map, enabled for as long as the component lives.
  std::unique_ptr<PlayerControls> controls;

  meleeAttack();
  ~meleeAttack() override;

  static void describe(gf::Schema<meleeAttack>& s);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  /// One attack request. Moves `attackPos` one unit to the side the character faces (by its
  /// `dir`); during the cooldown only takes one more frame's scaled time off it. Otherwise, with
  /// `gotSword`: zeroes the character's velocity, spawns the next slash effect (turned half
  /// round when facing left), calls `TakeDamage(damage)` on the `enemy` of every collider in the
  /// circle of `attackRange` on `whatIsEnemy` and restarts the cooldown. May be called at any
  /// time, also several times in one frame.
  void attack();

private:
  void spawnSlash();
  void strike();
};
