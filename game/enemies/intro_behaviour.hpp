#pragma once

#include "engine/animation/state_behaviour.hpp"

/// The frog boss's intro: on entering, "idle" or "jump" with equal odds.
class intro_behaviour : public gf::StateBehaviour {
public:
  static void describe(gf::BehaviourSchema<intro_behaviour>& s);

  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  /// The last pick: 0 idle, 1 jump.
  int rand = 0;
};
