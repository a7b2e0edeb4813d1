#include "game/enemies/frogJump.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/boss_steps.hpp"

void frogJump::describe(gf::BehaviourSchema<frogJump>& s) {
  s.field("speed", &frogJump::speed).field("attackRange", &frogJump::attackRange);
}

void frogJump::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  player = boss::taggedPlayer(object);
  rb = object.getComponent<gf::RigidBody>();
  boss = object.getComponent<SkelBoss>();
}

void frogJump::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  boss->lookAtPlayer();
  boss::walkToward(*rb, *player, speed * anim.time().fixedDeltaTime());
  if (boss::withinReach(*rb, *player, attackRange)) anim.setTrigger("attack");
}

void frogJump::onStateExit(gf::AnimationController& anim, gf::SceneObject&) {
  anim.resetTrigger("attack");
}

GF_REGISTER_STATE_BEHAVIOUR(frogJump)
