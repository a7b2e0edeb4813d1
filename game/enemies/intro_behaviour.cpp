/*
 * Draws 0 or 1 once per state entry and sets the matching trigger, leaving the rest to the
 * animation controller.
 */
#include "game/enemies/intro_behaviour.hpp"

#include "engine/animation/animation_controller.hpp"
#include "game/enemies/boss_steps.hpp"

void intro_behaviour::describe(gf::BehaviourSchema<intro_behaviour>&) {}

void intro_behaviour::onStateEnter(gf::AnimationController& anim, gf::SceneObject& object) {
  rand = boss::coinFlip(object);
  anim.setTrigger(rand == 0 ? "idle" : "jump");
}

GF_REGISTER_STATE_BEHAVIOUR(intro_behaviour)
