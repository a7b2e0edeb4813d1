/*
 * Draws 0 or 1 once per state entry and turns it into the trigger for the next state.
 */
#include "game/enemies/frogIntro.hpp"

#include "engine/animation/animation_controller.hpp"
#include "game/enemies/boss_steps.hpp"

void frogIntro::describe(gf::BehaviourSchema<frogIntro>&) {}

void frogIntro::onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) {
  rand = boss::coinFlip(object);
  anim.setTrigger(rand == 0 ? "lvl1Idle" : "lvl1 jump");
}

GF_REGISTER_STATE_BEHAVIOUR(frogIntro)
