/*
 * Passes health, animation controller, timer and Frog to boss::deathStep every frame; timer keeps
 * the death's progress between calls.
 */
#include "game/enemies/frog.hpp"

#include "engine/animation/animation_controller.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/enemies/enemy.hpp"

void frog::describe(gf::Schema<frog>& s) {
  s.field("enemy", &frog::enemy)
      .field("Frog", &frog::Frog)
      .field("timer", &frog::timer)
      .field("anim", &frog::anim);
}

void frog::onStart() {
  // These lookups replace whatever was loaded into the two fields.
  enemy = getComponent<::enemy>();
  anim = getComponent<gf::AnimationController>();
}

void frog::onUpdate() { boss::deathStep(*enemy, *anim, "death", timer, Frog); }

GF_REGISTER_COMPONENT(frog)
