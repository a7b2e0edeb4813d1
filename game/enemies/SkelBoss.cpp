/*
 * Binds the shared boss steps to one object. It owns the facing flag and the death timer, which
 * those steps change in place, so both carry over from frame to frame.
 */
#include "game/enemies/SkelBoss.hpp"

#include "engine/animation/animation_controller.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/enemies/enemy.hpp"

void SkelBoss::describe(gf::Schema<SkelBoss>& s) {
  s.field("player", &SkelBoss::player)
      .field("isFlipped", &SkelBoss::isFlipped)
      .field("enemy", &SkelBoss::enemy)
      .field("skel", &SkelBoss::skel)
      .field("timer", &SkelBoss::timer)
      .field("anim", &SkelBoss::anim);
  s.method("lookAtPlayer", &SkelBoss::lookAtPlayer);
}

void SkelBoss::onStart() {
  // The leading `::` names the class, since the member of the same name hides it here.
  enemy = getComponent<::enemy>();
  anim = getComponent<gf::AnimationController>();
}

void SkelBoss::onUpdate() { boss::deathStep(*enemy, *anim, "DeathTrigger", timer, skel); }

void SkelBoss::lookAtPlayer() { boss::turnToward(transform(), *player, isFlipped); }

GF_REGISTER_COMPONENT(SkelBoss)
