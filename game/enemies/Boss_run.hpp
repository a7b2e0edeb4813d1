#pragma once

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/boss_steps.hpp"

/// The skeleton boss's run: faces the player, runs toward it along the ground and sets
/// "AttackTrigger" while the player is within `attackRange`; clears it on leaving.
class Boss_run : public gf::StateBehaviour {
public:
  /// Run speed, world units per physics step length (applied once per frame).
  float speed = 3;
  /// Distance from the player at which the swing starts, world units.
  float attackRange = 2;
  /// Set whenever "AttackTrigger" is set; nothing reads it yet.
  bool entered = false;

  static void describe(gf::BehaviourSchema<Boss_run>& s);

  /// Looks up the player (tagged "Player"), the body and the boss.
  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;
  /// Resets "AttackTrigger".
  void onStateExit(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  boss::Pursuit pursuit;
};
