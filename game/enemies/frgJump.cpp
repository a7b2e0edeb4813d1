/*
 * Slides the object sideways toward the player while a random countdown runs, then asks for the
 * idle state. Entering the state supplies both the countdown and the player that the updates use.
 */
#include "game/enemies/frgJump.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/motion/step_toward.hpp"

void frgJump::describe(gf::BehaviourSchema<frgJump>& s) {
  s.field("timer", &frgJump::timer)
      .field("minTime", &frgJump::minTime)
      .field("maxTime", &frgJump::maxTime)
      .field("speed", &frgJump::speed);
}

void frgJump::onStateEnter(gf::AnimationController&, gf::SceneObject& object) {
  playerPos = boss::taggedPlayer(object);
  timer = boss::randomTime(object, minTime, maxTime);
}

void frgJump::onStateUpdate(gf::AnimationController& anim, gf::SceneObject& object) {
  if (!playerPos) return;
  const float dt = anim.time().deltaTime();
  // Setting the trigger does not end the movement: the step below runs in both branches until the
  // state is left.
  if (timer <= 0)
    anim.setTrigger("lvl1Idle");
  else
    timer -= dt;

  // No vertical motion: the target keeps the frog's own height.
  gf::Transform& self = object.transform();
  motion::stepToward(self, {playerPos->position().x, self.position().y}, speed * dt);
}

GF_REGISTER_STATE_BEHAVIOUR(frgJump)
