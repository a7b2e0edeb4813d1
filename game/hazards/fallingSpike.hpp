#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

/// A hanging spike with a solid collider and a trigger. The character entering the trigger
/// releases it after `activationDelay` (and removes it 3 s later); a `fallingSpikeTrigger` releases
/// it at once. It falls by its transform down to `endPos`, breaks 0.5 s after landing, and breaks
/// at once when it touches the character, hurting it by `damage`.
class fallingSpike : public gf::Component {
public:
  /// Fall speed, units per second.
  float speed = 10;
  /// Hearts passed to `playerTakeDamage` on a touch.
  int damage = 10;
  /// True while the spike falls; cleared on landing.
  bool isActivated = false;
  /// Scaled seconds from the character entering the trigger to the start of the fall.
  float activationDelay = 1;
  gf::TemplateRef destroyEffect;
  /// Where `destroyEffect` is spawned.
  gf::Ref<gf::Transform> effect;
  /// True once landed; the spike breaks when `timer` passes 0.5.
  bool canDestroy = false;
  /// Landing height: the fall ends at or below this point's y.
  gf::Ref<gf::Transform> endPos;
  /// Played in every frame of the fall and on a touch.
  gf::ShakePreset fallSpikeShake;

  static void describe(gf::Schema<fallingSpike>& s);

  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
  void onCollisionBegin(const gf::Collision& collision) override;

private:
  /// Waits `activationDelay`, releases the spike, and breaks it 3 s later wherever it is.
  gf::Routine ActivateTrap();
  /// Spawns `destroyEffect` at `effect` and destroys the spike at the end of the frame.
  void DestroySpike();
  void fall();

  /// Scaled seconds counted since landing.
  float timer = 0;
};
