/*
 * Caches a raw, non-owning pointer to an animation behaviour at creation.
 */
#include "game/enemies/skelTrigger.hpp"

#include "engine/animation/animation_controller.hpp"
#include "game/enemies/Boss_run.hpp"

void skelTrigger::describe(gf::Schema<skelTrigger>&) {}

void skelTrigger::onCreate() {
  gf::AnimationController* anim = getComponent<gf::AnimationController>();
  // An object without a controller is accepted and leaves `br` null.
  br = anim ? anim->getBehaviour<Boss_run>() : nullptr;
}

GF_REGISTER_COMPONENT(skelTrigger)
