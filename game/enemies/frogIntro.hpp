#pragma once

#include "engine/animation/state_behaviour.hpp"

/// The level-one frog's intro: on entering, "lvl1Idle" or "lvl1 jump" with equal odds.
class frogIntro : public gf::StateBehaviour {
public:
  static void describe(gf::BehaviourSchema<frogIntro>& s);

  void onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) override;

private:
  /// The last pick: 0 idle, 1 jump.
  int rand = 0;
};
