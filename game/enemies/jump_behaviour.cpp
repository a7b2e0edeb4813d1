/*
 * Draws a random jump time on entry, counts it down by frame time, and asks for idle when it has
 * run out.
 */
#include "game/enemies/jump_behaviour.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/enemies/frog.hpp"

void jump_behaviour::describe(gf::BehaviourSchema<jump_behaviour>& s) {
  s.field("timer", &jump_behaviour::timer)
      .field("minTime", &jump_behaviour::minTime)
      .field("maxTime", &jump_behaviour::maxTime);
}

void jump_behaviour::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  timer = boss::randomTime(object, minTime, maxTime);
  Frog = object.getComponent<::frog>();
}

void jump_behaviour::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  // The trigger is set again in each update until the state is left, since timer stays at or below
  // 0.
  if (timer <= 0)
    anim.setTrigger("idle");
  else
    timer -= anim.time().deltaTime();
}

void jump_behaviour::onStateExit(gf::AnimationController& anim, gf::SceneObject&) {
  // Left set, the request could start a bite after the jump.
  anim.resetTrigger("biteAttack");
}

GF_REGISTER_STATE_BEHAVIOUR(jump_behaviour)
