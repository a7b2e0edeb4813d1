#include "game/enemies/Boss_run.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/boss_steps.hpp"

void Boss_run::describe(gf::BehaviourSchema<Boss_run>& s) {
  s.field("speed", &Boss_run::speed)
      .field("attackRange", &Boss_run::attackRange)
      .field("entered", &Boss_run::entered);
}

void Boss_run::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  player = boss::taggedPlayer(object);
  rb = object.getComponent<gf::RigidBody>();
  boss = object.getComponent<SkelBoss>();
}

void Boss_run::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  boss->lookAtPlayer();
  boss::walkToward(*rb, *player, speed * anim.time().fixedDeltaTime());
  if (!boss::withinReach(*rb, *player, attackRange)) return;
  anim.setTrigger("AttackTrigger");
  entered = true;
}

void Boss_run::onStateExit(gf::AnimationController& anim, gf::SceneObject&) {
  anim.resetTrigger("AttackTrigger");
}

GF_REGISTER_STATE_BEHAVIOUR(Boss_run)
