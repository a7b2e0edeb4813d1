#pragma once

#include "engine/animation/state_behaviour.hpp"

/// The level-one frog's idle: waits a random time, then sets "lvl1 jump".
class frogLvl1Idle : public gf::StateBehaviour {
public:
  /// Countdown drawn on entering; "lvl1 jump" is set once it is at or below 0.
  float timer = 0;
  /// Bounds of the random wait, scaled seconds.
  float minTime = 0;
  float maxTime = 0;

  static void describe(gf::BehaviourSchema<frogLvl1Idle>& s);

  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;
  void onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) override;
};
