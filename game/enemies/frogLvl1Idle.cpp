/*
 * Draws a random wait on entry and counts it down by frame time.
 */
#include "game/enemies/frogLvl1Idle.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "game/enemies/boss_steps.hpp"

void frogLvl1Idle::describe(gf::BehaviourSchema<frogLvl1Idle>& s) {
  s.field("timer", &frogLvl1Idle::timer)
      .field("minTime", &frogLvl1Idle::minTime)
      .field("maxTime", &frogLvl1Idle::maxTime);
}

void frogLvl1Idle::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  timer = boss::randomTime(object, minTime, maxTime);
}

void frogLvl1Idle::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  // The test precedes the subtraction: from 0.5 with 0.25 s frames, the timer reaches 0 in the
  // second update and the trigger is set in the third.
  if (timer <= 0)
    anim.setTrigger("lvl1 jump");
  else
    timer -= anim.time().deltaTime();
}

GF_REGISTER_STATE_BEHAVIOUR(frogLvl1Idle)
