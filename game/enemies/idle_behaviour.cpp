#include "game/enemies/idle_behaviour.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/boss_steps.hpp"

void idle_behaviour::describe(gf::BehaviourSchema<idle_behaviour>& s) {
  s.field("timer", &idle_behaviour::timer)
      .field("minTime", &idle_behaviour::minTime)
      .field("maxTime", &idle_behaviour::maxTime)
      .field("attackRange", &idle_behaviour::attackRange)
      .field("speed", &idle_behaviour::speed);
}

void idle_behaviour::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  timer = boss::randomTime(object, minTime, maxTime);
  boss = object.getComponent<SkelBoss>();
  player = boss::taggedPlayer(object);
  rb = object.getComponent<gf::RigidBody>();
}

void idle_behaviour::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  // 1. The jump comes one second early: a drawn time of 1 s or less jumps at once.
  if (timer <= 1)
    anim.setTrigger("jump");
  else
    timer -= anim.time().deltaTime();
  // 2.-4. Face, walk, bite when near.
  boss->lookAtPlayer();
  boss::walkToward(*rb, *player, speed * anim.time().fixedDeltaTime());
  if (boss::withinReach(*rb, *player, attackRange)) anim.setTrigger("biteAttack");
}

GF_REGISTER_STATE_BEHAVIOUR(idle_behaviour)
