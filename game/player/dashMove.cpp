#include "game/player/dashMove.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/trail_emitter.hpp"
#include "game/player/player.hpp"
#include "game/touch/SwipeManager.hpp"

namespace {
/// The keyboard dash key (also the character's dash animation key).
constexpr const char* kDashKey = "e";
constexpr int kFacingRight = 0;
constexpr int kFacingLeft = 1;
} // namespace

void dashMove::describe(gf::Schema<dashMove>& s) {
  s.field("rb", &dashMove::rb)
      .field("dashSpeed", &dashMove::dashSpeed)
      .field("dashTime", &dashMove::dashTime)
      .field("startDashTime", &dashMove::startDashTime)
      .field("direction", &dashMove::direction)
      .field("fk", &dashMove::fk)
      .field("is_dash", &dashMove::is_dash)
      .field("dashEffect", &dashMove::dashEffect)
      .field("tailDir", &dashMove::tailDir)
      .field("tr", &dashMove::tr)
      .field("player", &dashMove::player)
      .field("dashShake", &dashMove::dashShake)
      .field("isSwipeLeft", &dashMove::isSwipeLeft)
      .field("isSwipeRight", &dashMove::isSwipeRight)
      .field("dashAudio", &dashMove::dashAudio)
      .field("hasPlayedDashSound", &dashMove::hasPlayedDashSound)
      .field("dashpressed", &dashMove::dashpressed)
      .field("cooldownTime", &dashMove::cooldownTime)
      .field("nextDashTime", &dashMove::nextDashTime)
      .field("icon", &dashMove::icon);
  s.method("OnDashButtonPressed", &dashMove::OnDashButtonPressed)
      .method("OnDashButtonrelease", &dashMove::OnDashButtonrelease)
      .method("DashEffect", &dashMove::DashEffect);
}

void dashMove::onStart() {
  rb = getComponent<gf::RigidBody>();
  dashTime = startDashTime;
  fk = scene().findObjectOfType<::player>();
  direction = fk->dir;
  player = scene().findObjectOfType<::player>();
}

void dashMove::OnDashButtonPressed() {
  if (!ready()) return;
  gf::Log::info("pressed");
  dashpressed = 1;
  dashStep();
}

void dashMove::OnDashButtonrelease() {
  gf::Log::info("shaka");
  dashpressed = 0;
}

bool dashMove::ready() const {
  // In float, the type `nextDashTime` is kept in, so both sides round alike.
  return static_cast<float>(time().time()) >= nextDashTime;
}

void dashMove::dashStep() {
  direction = player->dir;

  if (is_dash == 1) {
    runDash();
  } else if ((input().getKeyDown(kDashKey) || dashpressed == 1) && player->gotDash && ready()) {
    // The first push comes at the next step.
    is_dash = 1;
    tr->emitting = false;
  }

  if (ready()) {
    icon = true;
    if (SwipeManager::swipeLeft) isSwipeLeft = true;
    if (SwipeManager::swipeRight) isSwipeRight = true;
  } else {
    icon = false;
  }
}

void dashMove::runDash() {
  if (dashTime <= 0) return endDash();

  // The time runs down whether or not the key or button is still held.
  dashTime -= time().deltaTime();
  if (!(input().getKey(kDashKey) || dashpressed == 1) || !player->gotDash) return;
  if (player->dir == kFacingRight) {
    isSwipeRight = false;
    push(1);
  } else if (player->dir == kFacingLeft) {
    isSwipeLeft = false;
    push(-1);
  }
}

void dashMove::push(float sign) {
  if (!hasPlayedDashSound) {
    dashAudio->play();
    hasPlayedDashSound = true;
  }
  startRoutine(DashEffect());
  // The vertical velocity is overwritten too: the dash holds its height.
  rb->setVelocity({sign * dashSpeed, 0});
  dashShake.play(engine());
}

void dashMove::endDash() {
  is_dash = 0;
  // A button still held after the dash starts no second one: only a new press sets it again.
  dashpressed = 0;
  dashTime = startDashTime;
  rb->setVelocity({0, 0});
  hasPlayedDashSound = false;
  nextDashTime = static_cast<float>(time().time()) + cooldownTime;
}

gf::Routine dashMove::DashEffect() {
  tr->emitting = true;
  co_await gf::waitSeconds(dashTime);
  // Whatever the routines of later pushes are doing: the first to end darkens the trail.
  tr->emitting = false;
}

GF_REGISTER_COMPONENT(dashMove)
