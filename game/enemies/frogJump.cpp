/*
 * Leaves facing and walking to pursuit, whose references are looked up again on each state entry.
 */
#include "game/enemies/frogJump.hpp"

#include "engine/animation/animation_controller.hpp"

void frogJump::describe(gf::BehaviourSchema<frogJump>& s) {
  s.field("speed", &frogJump::speed).field("attackRange", &frogJump::attackRange);
}

void frogJump::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  pursuit.find(object);
}

void frogJump::onStateUpdate(gf::AnimationController& anim, gf::SceneObject&) {
  if (pursuit.advance(anim, speed, attackRange)) anim.setTrigger("attack");
}

void frogJump::onStateExit(gf::AnimationController& anim, gf::SceneObject&) {
  // A trigger still pending on exit could otherwise start an attack later.
  anim.resetTrigger("attack");
}

GF_REGISTER_STATE_BEHAVIOUR(frogJump)
