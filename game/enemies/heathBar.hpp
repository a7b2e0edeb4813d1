#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Image;
}

/// The fill of an enemy's health bar: moves the fill amount of the image on its own object
/// toward the fraction of health left. The enemy restarts the drain every frame, so while it
/// lives the fill closes min(1, dt / `timeToDrain`) of the remaining gap each frame.
class heathBar : public gf::Component {
  /// Seconds one drain takes; private, but set in scene files.
  float timeToDrain = 0.25f;

public:
  /// The fill image on this object; looked up on the first frame.
  gf::Ref<gf::Image> image;
  /// Fraction of health the fill moves to: current over full health (negative after overkill).
  float target = 0;
  /// The drain now running, replaced by the next update.
  gf::RoutineHandle DrainHealthBarCoroutine;

  static void describe(gf::Schema<heathBar>& s);

  void onStart() override;

  /// Sets `target` to `currentHealth` / `maxHealth`, activates this object and restarts the
  /// drain, whose first step runs at once. Called by the enemy in every frame.
  void UpdateEnemyHealthBar(float maxHealth, float currentHealth);

private:
  /// Moves the fill from where it stands to `target` over `timeToDrain` scaled seconds, one
  /// step per frame (the first at once); a drain that runs to its end hides this object.
  gf::Routine DrainHealthBar();
  /// Begins a drain from where the fill stands and runs its first step.
  bool beginDrain();
  /// One step of the drain; false once it has ended.
  bool drainStep();

  // The drain's own state, kept here rather than in the routine, so that a drain restarted
  // while it waits for its next step can go on as the fresh one it would be replaced by.
  float m_start = 0;
  float m_elapsed = 0;
};
