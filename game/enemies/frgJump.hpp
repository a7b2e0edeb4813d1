#pragma once

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Transform;
}

/// The level-one frog's jump: moves its object straight toward the player's x at its own
/// height for a random time, then sets "lvl1Idle". Does nothing when no object tagged
/// "Player" was there as the state was entered.
class frgJump : public gf::StateBehaviour {
public:
  /// Countdown drawn on entering; "lvl1Idle" is set once it is at or below 0.
  float timer = 0;
  /// Bounds of the random jump time, scaled seconds.
  float minTime = 0;
  float maxTime = 0;
  /// World units per scaled second.
  float speed = 0;

  static void describe(gf::BehaviourSchema<frgJump>& s);

  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  gf::Ref<gf::Transform> playerPos;
};
