#include "game/enemies/idle_behaviour.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"

void idle_behaviour::describe(gf::BehaviourSchema<idle_behaviour>& s) {
  s.field("timer", &idle_behaviour::timer)
      .field("minTime", &idle_behaviour::minTime)
      .field("maxTime", &idle_behaviour::maxTime)
      .field("attackRange", &idle_behaviour::attackRange)
      .field("speed", &idle_behaviour::speed);
}

void idle_behaviour::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  timer = boss::randomTime(object, minTime, maxTime);
  pursuit.find(object);
}

void idle_behaviour::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  // 1. The jump comes one second early: a drawn time of 1 s or less jumps at once.
  if (timer <= 1)
    anim.setTrigger("jump");
  else
    timer -= anim.time().deltaTime();
  // 2.-4. Face, walk, bite when near.
  if (pursuit.advance(anim, speed, attackRange)) anim.setTrigger("biteAttack");
}

GF_REGISTER_STATE_BEHAVIOUR(idle_behaviour)
