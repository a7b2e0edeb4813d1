#pragma once

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/ref.hpp"

class frog;

/// The frog boss's jump: sets "idle" once its random jump time has run out, and clears a bite
/// that was asked for meanwhile when the jump is left.
class jump_behaviour : public gf::StateBehaviour {
public:
  /// Countdown drawn on entering; "idle" is set once it is at or below 0.
  float timer = 0;
  /// Bounds of the random jump time, scaled seconds.
  float minTime = 0;
  float maxTime = 0;

  static void describe(gf::BehaviourSchema<jump_behaviour>& s);

  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;
  /// Resets "biteAttack".
  void onStateExit(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  /// The `frog` on the boss, looked up on entering; nothing uses it yet.
  gf::Ref<::frog> Frog;
};
