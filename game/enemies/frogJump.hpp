#pragma once

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/boss_steps.hpp"

/// On a state of the frog boss (it may share it with another behaviour): walks toward the
/// player and sets "attack" while the player is within `attackRange`; clears it on leaving.
class frogJump : public gf::StateBehaviour {
public:
  /// Walking speed, world units per physics step length (applied once per frame).
  float speed = 3;
  /// Distance from the player at which "attack" is set, world units.
  float attackRange = 2;

  static void describe(gf::BehaviourSchema<frogJump>& s);

  /// Looks up the player (tagged "Player"), the body and the boss.
  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;
  /// Resets "attack".
  void onStateExit(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  boss::Pursuit pursuit;
};
