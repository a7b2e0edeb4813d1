#include "game/player/player.hpp"

#include <cmath>

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_emitter.hpp"
#include "game/level/GoldScript.hpp"
#include "game/motion/smooth_damp.hpp"
#include "game/player/PlayerControls.hpp"
#include "game/player/PlayerHealthBar.hpp"
#include "game/player/aiming.hpp"
#include "game/player/dashMove.hpp"
#include "game/player/meleeAttack.hpp"
#include "game/progress/saved_progress.hpp"
#include "game/sound/soundManager.hpp"
#include "game/touch/SwipeManager.hpp"
#include "game/touch/mobileJoystickNew.hpp"

namespace {

/// How far below the character the ground test reaches, world units.
constexpr float kGroundProbe = 0.2f;
/// Speeds below this count as standing still.
constexpr float kRestSpeed = 0.01f;
/// The walk sound runs above this speed and stops below it.
constexpr float kWalkSoundSpeed = 0.1f;
/// Running in the air is this much faster.
constexpr float kAirSpeedFactor = 1.1f;
constexpr float kDoubleJumpFactor = 0.85f;
constexpr float kTripleJumpFactor = 0.6f;
constexpr float kKnockbackDuration = 0.1f;
constexpr float kKnockbackDistance = 3.0f;
constexpr float kFlashSeconds = 0.1f;

constexpr const char* kBashAbleTag = "BashAble";
/// Colour of a bashable object in reach.
constexpr gf::Color kBashHighlight{1, 0.92156863f, 0.015686275f, 1};
/// Absolute local scales of the bashable object while aiming and after the launch.
constexpr gf::Vec3 kAimScale{0.4f, 0.4f, 0};
constexpr gf::Vec3 kLaunchedScale{0.3f, 0.3f, 0};
/// Speed of the bashed object, flung against the launch direction.
constexpr float kFlingSpeed = -13;
/// Share of the velocity taken off once when the launch ends.
constexpr float kLaunchEndDamping = 0.1f;

} // namespace

player::player() = default;
player::~player() = default;

void player::describe(gf::Schema<player>& s) {
  s.field("gotGlide", &player::gotGlide)
      .field("gotBash", &player::gotBash)
      .field("wings", &player::wings)
      .field("playerObj", &player::playerObj)
      .field("max_health", &player::max_health)
      .field("currentHealth", &player::currentHealth)
      .field("deathEffect", &player::deathEffect)
      .field("blood", &player::blood)
      .field("healthBar", &player::healthBar)
      .field("moveForce", &player::moveForce)
      .field("jumpForce", &player::jumpForce)
      .field("movementX", &player::movementX)
      .field("myBody", &player::myBody)
      .field("anim", &player::anim)
      .field("sr", &player::sr)
      .field("coll", &player::coll)
      .field("jumpableGround", &player::jumpableGround)
      .field("doubleJumpPower", &player::doubleJumpPower)
      .field("dir", &player::dir)
      .field("dust", &player::dust)
      .field("Raduis", &player::Raduis)
      .field("BashAbleObj", &player::BashAbleObj)
      .field("NearToBashAbleObj", &player::NearToBashAbleObj)
      .field("IsChosingDir", &player::IsChosingDir)
      .field("IsBashing", &player::IsBashing)
      .field("BashPower", &player::BashPower)
      .field("BashTime", &player::BashTime)
      .field("Arrow", &player::Arrow)
      .field("BashDir", &player::BashDir)
      .field("BashTimeReset", &player::BashTimeReset)
      .field("tr", &player::tr)
      .field("bashselectAudio", &player::bashselectAudio)
      .field("bashingAudio", &player::bashingAudio)
      .field("gotDash", &player::gotDash)
      .field("gotDoubleJump", &player::gotDoubleJump)
      .field("hurt", &player::hurt)
      .field("soundManager", &player::soundManager)
      .field("walkSound", &player::walkSound)
      .field("landSound", &player::landSound)
      .field("jumpSound", &player::jumpSound)
      .field("GlideSound", &player::GlideSound)
      .field("thornshake", &player::thornshake)
      .field("fallingSpeed", &player::fallingSpeed)
      .field("numberOfJumps", &player::numberOfJumps)
      .field("coyoteTime", &player::coyoteTime)
      .field("jumpBufferLength", &player::jumpBufferLength)
      .field("coyoteCounter", &player::coyoteCounter)
      .field("jumpBufferCounter", &player::jumpBufferCounter)
      .field("acceleration", &player::acceleration)
      .field("deceleration", &player::deceleration)
      .field("maxSpeed", &player::maxSpeed)
      .field("velocityX", &player::velocityX)
      .field("sm", &player::sm)
      .field("direction", &player::direction)
      .field("ma", &player::ma)
      .field("dm", &player::dm)
      .field("wingpressed", &player::wingpressed)
      .field("gs", &player::gs)
      .field("canJumpTrice", &player::canJumpTrice)
      .field("targetVelocityX", &player::targetVelocityX)
      .field("attackCooldown", &player::attackCooldown)
      .field("canTakeDamage", &player::canTakeDamage)
      .field("joystick", &player::joystick)
      .field("wasGrounded", &player::wasGrounded);
  s.method("Jump", &player::Jump)
      .method("IsGrounded", &player::IsGrounded)
      .method("OnclickWing", &player::OnclickWing)
      .method("OnWingButtonrelease", &player::OnWingButtonrelease)
      .method("playerTakeDamage", &player::playerTakeDamage)
      .method("ResetDamageCooldown", &player::ResetDamageCooldown)
      .method("BashEffect", &player::BashEffect);
}

player& player::byName(const gf::Scene& scene) {
  gf::SceneObject* found = scene.find("Player1");
  return *gf::Ref<player>(found ? found->getComponent<player>() : nullptr);
}

void player::onCreate() {
  myBody = getComponent<gf::RigidBody>();
  anim = getComponent<gf::AnimationController>();
  sr = getComponent<gf::SpriteRenderer>();
  coll = getComponent<gf::BoxCollider>();
  BashTimeReset = BashTime;

  controls = std::make_unique<PlayerControls>(engine());
  controls->Enable();
  LandActions land = controls->Land();
  land.Move().performed().add([this](const gf::ActionContext& c) { onMoveAction(c.readValue()); });
  land.Jump().performed().add([this](const gf::ActionContext&) { Jump(); });
  // A scene whose character carries no sword (the start screen, a level before the sword's)
  // ignores the key.
  land.sword().performed().add([this](const gf::ActionContext&) {
    if (ma) ma->attack();
  });
}

void player::onStart() {
  currentHealth = max_health;
  BashTimeReset = BashTime;

  // Saved progress replaces the scene's values.
  max_health = currentHealth =
      prefs().getFloat(progress::kPlayerHealth, progress::kPlayerHealthDefault);
  canJumpTrice = prefs().getInt(progress::kCanJumpTrice, progress::kCanJumpTriceDefault);
  if (gs) gs->fillFromStore();
}

void player::onFixedStep() { Move(); }

void player::onMoveAction(float value) {
  direction = value;
  // Only a full press turns the character; the release (0) keeps its facing.
  if (value == 1)
    dir = 0;
  else if (value == -1)
    dir = 1;
}

void player::Move() {
  const float dt = time().deltaTime();
  targetVelocityX = direction * maxSpeed;

  // The smoothing is fed its own velocity as the current value, so the speed settles below
  // maxSpeed (about 4.5 for 8 at 0.8 s and 0.02 s steps).
  const float r = motion::smoothDamp(velocityX, targetVelocityX, velocityX, acceleration, dt);
  movementX = std::abs(r) < kRestSpeed ? 0.0f : r;

  // Footsteps: started only on the ground, stopped only at rest (they run on in the air).
  if (std::abs(movementX) > kWalkSoundSpeed && !walkSound->isPlaying() && IsGrounded())
    walkSound->play();
  else if (std::abs(movementX) < kWalkSoundSpeed && walkSound->isPlaying())
    walkSound->stop();

  if (!IsGrounded()) movementX *= kAirSpeedFactor;

  // Horizontal motion moves the object itself; the body keeps its own velocity.
  gf::Vec3 position = transform().position();
  position.x += movementX * dt;
  transform().setPosition(position);
}

bool player::IsGrounded() {
  const gf::Bounds bounds = coll->bounds();
  const gf::QueryShape capsule = gf::QueryShape::capsule(bounds.center, bounds.size);
  return static_cast<bool>(
      gf::Physics::world(*this).cast(capsule, {0, -1}, kGroundProbe, jumpableGround));
}

void player::Jump() {
  const float vx = myBody->velocity().x;
  if (IsGrounded()) {
    numberOfJumps = 0;
    myBody->setVelocity({vx, jumpForce});
  } else if (numberOfJumps == 1) {
    myBody->setVelocity({vx, jumpForce * kDoubleJumpFactor});
  } else if (numberOfJumps == 2 && canJumpTrice == 1) {
    myBody->setVelocity({vx, jumpForce * kTripleJumpFactor});
  } else {
    // Walking off a ledge leaves the count where the last ground jump put it.
    return;
  }
  jumpSound->play();
  numberOfJumps += 1;
}

void player::onUpdate() {
  // The bash stops on its own when a piece is missing; the rest of the frame goes on.
  if (gotBash) scene().guard(*this, [this] { Bash(); });

  const bool grounded = IsGrounded();
  if (grounded && !wasGrounded) landSound->play();
  wasGrounded = grounded;

  animateAndGlide();

  if (currentHealth <= 0) die();
}

void player::animateAndGlide() {
  if (direction == -1)
    sr->flipX = true;
  else if (direction == 1)
    sr->flipX = false;

  anim->setInteger("state", animationState());

  const bool wantsGlide = input().getKey("left shift") || wingpressed;
  if (!IsGrounded() && wantsGlide && gotGlide) {
    if (GlideSound) GlideSound->play();
    myBody->setVelocity({myBody->velocity().x, fallingSpeed});
    wings->setActive(true);
  } else {
    wings->setActive(false);
  }
}

int player::animationState() {
  if (input().getButtonDown("Fire1")) return 3;
  if (input().getKeyDown("e")) return 4;
  if (!IsGrounded()) return 2;
  if (IsGrounded() && direction != 0 && targetVelocityX != 0) {
    if (IsGrounded()) dust->Play();
    return 1;
  }
  return 0;
}

void player::Bash() {
  findBashAble();

  if (NearToBashAbleObj) {
    tintBashAble(kBashHighlight);
    // Held: time stays frozen every frame; let go after aiming: launch.
    if (aiming::deflected(joystick->joystickPosition))
      aimBash();
    else if (IsChosingDir)
      launchBash();
  } else if (BashAbleObj) {
    tintBashAble(gf::Color::white());
  }

  // The launch runs on even when nothing bashable is in reach any more.
  if (IsBashing) runBashLaunch();
}

void player::findBashAble() {
  NearToBashAbleObj = false;
  const gf::QueryShape reach = gf::QueryShape::circle(transform().position().xy(), Raduis);
  for (const gf::QueryHit& hit : gf::Physics::world(*this).castAll(reach, {0, 0}, 0)) {
    if (!hit.collider->object().compareTag(kBashAbleTag)) continue;
    NearToBashAbleObj = true;
    BashAbleObj = &hit.collider->object();
    return;
  }
}

void player::tintBashAble(gf::Color colour) {
  const gf::Ref<gf::SpriteRenderer> sprite = BashAbleObj->getComponent<gf::SpriteRenderer>();
  sprite->color = colour;
}

void player::aimBash() {
  bashselectAudio->play();
  time().setTimeScale(0);
  BashAbleObj->transform().setLocalScale(kAimScale);
  Arrow->setActive(true);
  Arrow->transform().setPosition(BashAbleObj->transform().position());
  IsChosingDir = true;
}

void player::launchBash() {
  bashingAudio->play();
  IsBashing = true;
  time().setTimeScale(1);
  gf::SceneObject& target = *BashAbleObj;
  target.transform().setLocalScale(kLaunchedScale);
  IsChosingDir = false;

  myBody->setVelocity({0, 0});
  transform().setPosition(target.transform().position());
  // The arrow was turned by the scene while time stood still; only its right axis counts.
  const gf::Vec2 launch = Arrow->transform().right().xy().normalized();
  BashDir = gf::Vec3(launch, 0);
  myBody->setVelocity(launch * BashPower * time().deltaTime());

  const gf::Ref<gf::RigidBody> flung = target.getComponent<gf::RigidBody>();
  flung->setVelocity(launch * kFlingSpeed);
  target.transform().setRotation(gf::Quat::euler(0, 0, aiming::angleDegrees(flung->velocity())));

  Arrow->setActive(false);
  numberOfJumps = 1;
}

void player::runBashLaunch() {
  if (BashTime <= 0) {
    IsBashing = false;
    BashTime = BashTimeReset;
    const gf::Vec2 v = myBody->velocity();
    myBody->setVelocity(v + (gf::Vec2{} - v) * kLaunchEndDamping);
    return;
  }
  // One physics step per rendered frame, whatever the frame rate.
  startRoutine(BashEffect());
  const float step = time().fixedDeltaTime();
  BashTime -= step;
  myBody->setVelocity(BashDir.xy() * BashPower * step);
}

gf::Routine player::BashEffect() {
  tr->emitting = true;
  co_await gf::waitSeconds(BashTime);
  tr->emitting = false;
}

void player::die() {
  ::soundManager::instance->PlayDeathSound();
  gf::instantiate(scene(), deathEffect, transform().position(), gf::Quat{});
  scene().destroy(object());
}

void player::playerTakeDamage(int damage) {
  if (!canTakeDamage) return;

  thornshake.play(engine());
  hurt->play();
  currentHealth -= static_cast<float>(damage);
  gf::instantiate(scene(), blood, transform().position(), gf::Quat{});

  // Pushed away from the way it faces.
  const gf::Vec2 away = dir == 1 ? gf::Vec2{1, 0} : gf::Vec2{-1, 0};
  startRoutine(ApplyKnockback(away, kKnockbackDuration, kKnockbackDistance));

  canTakeDamage = false;
  startRoutine(ResetDamageCooldown(attackCooldown));

  // A hit inside the flash of an earlier one reads red as the colour to restore.
  const gf::Ref<gf::SpriteRenderer> sprite = playerObj->getComponent<gf::SpriteRenderer>();
  const gf::Color before = sprite->color;
  sprite->color = gf::Color::red();
  startRoutine(ResetColor(before, kFlashSeconds));
}

gf::Routine player::ApplyKnockback(gf::Vec2 direction, float duration, float distance) {
  float timer = 0;
  while (timer < duration) {
    const float dt = time().deltaTime();
    timer += dt;
    gf::Vec3 position = transform().position() + gf::Vec3(direction * distance * dt);
    position.z = 0;
    transform().setPosition(position);
    co_await gf::nextFrame();
  }
}

gf::Routine player::ResetDamageCooldown(float cooldownDuration) {
  co_await gf::waitSeconds(cooldownDuration);
  canTakeDamage = true;
}

gf::Routine player::ResetColor(gf::Color colour, float delay) {
  co_await gf::waitSeconds(delay);
  const gf::Ref<gf::SpriteRenderer> sprite = playerObj->getComponent<gf::SpriteRenderer>();
  sprite->color = colour;
}

GF_REGISTER_COMPONENT(player)
