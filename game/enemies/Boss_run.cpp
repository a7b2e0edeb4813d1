/*
 * Runs a boss at the player while its animation state is active: entering looks up the references
 * that each update uses, and leaving clears the trigger an update may have set.
 */
#include "game/enemies/Boss_run.hpp"

#include "engine/animation/animation_controller.hpp"

void Boss_run::describe(gf::BehaviourSchema<Boss_run>& s) {
  s.field("speed", &Boss_run::speed)
      .field("attackRange", &Boss_run::attackRange)
      .field("entered", &Boss_run::entered);
}

void Boss_run::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  pursuit.find(object);
}

void Boss_run::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  if (!pursuit.advance(anim, speed, attackRange)) return;
  anim.setTrigger("AttackTrigger");
  // No method here sets this back to false, so it stays true through later runs.
  entered = true;
}

void Boss_run::onStateExit(gf::AnimationController& anim, gf::SceneObject&) {
  anim.resetTrigger("AttackTrigger");
}

GF_REGISTER_STATE_BEHAVIOUR(Boss_run)
