#pragma once

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/boss_steps.hpp"

/// The frog boss's idle: walks toward the player, sets "biteAttack" while the player is within
/// `attackRange`, and sets "jump" once its random idle time less one second has run out.
class idle_behaviour : public gf::StateBehaviour {
public:
  /// Countdown drawn on entering; "jump" is set once it is at or below 1.
  float timer = 0;
  /// Bounds of the random idle time, scaled seconds.
  float minTime = 0;
  float maxTime = 0;
  /// Distance from the player at which the bite starts, world units.
  float attackRange = 5;
  /// Walking speed, world units per physics step length (applied once per frame).
  float speed = 0;

  static void describe(gf::BehaviourSchema<idle_behaviour>& s);

  /// Draws `timer` and looks up the boss, the player (tagged "Player") and the body.
  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  boss::Pursuit pursuit;
};
