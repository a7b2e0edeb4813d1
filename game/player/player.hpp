#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

namespace gf {
class AnimationController;
class AudioSource;
class BoxCollider;
class ParticleEmitter;
class RigidBody;
class Scene;
class SpriteRenderer;
class TrailEmitter;
} // namespace gf

class GoldScript;
class PlayerControls;
class PlayerHealthBar;
class SwipeManager;
class dashMove;
class meleeAttack;
class mobileJoystickNew;
class soundManager;

/// The player character: smoothed horizontal running, up to two (three with the triple-jump
/// upgrade) jumps before the next ground jump, gliding, the animation "state" parameter, the
/// walk, land and jump sounds, hits with knockback and invulnerability, death, and (with `gotBash`)
/// the bash off objects tagged "BashAble". It sits on the object named "Player1" and tagged
/// "Player"; other components read and write its fields.
class player : public gf::Component {
public:
  bool gotGlide = false;
  bool gotBash = false;
  /// Shown only while gliding.
  gf::Ref<gf::SceneObject> wings;
  /// Whose sprite flashes red when hurt.
  gf::Ref<gf::SceneObject> playerObj;
  /// Hearts; replaced on the first frame by the saved value.
  float max_health = 0;
  float currentHealth = 0;
  gf::TemplateRef deathEffect;
  gf::TemplateRef blood;
  gf::Ref<PlayerHealthBar> healthBar;
  float moveForce = 10;
  /// Vertical speed of a ground jump, units per second.
  float jumpForce = 11;
  /// Horizontal speed used for this physics step's displacement, units per second.
  float movementX = 0;
  gf::Ref<gf::RigidBody> myBody;
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<gf::SpriteRenderer> sr;
  gf::Ref<gf::BoxCollider> coll;
  /// Layers that count as ground.
  gf::LayerMask jumpableGround;
  float doubleJumpPower = 12;
  /// Facing as last set by the keyboard axis: 0 right, 1 left.
  int dir = 0;
  gf::Ref<gf::ParticleEmitter> dust;
  /// Bash search radius around the character, world units.
  float Raduis = 0;
  /// The bashable object found last; kept when none is in reach.
  gf::Ref<gf::SceneObject> BashAbleObj;
  /// A bashable object is in reach this frame (the gun does not aim then).
  bool NearToBashAbleObj = false;
  /// Time is frozen while the bash direction is chosen.
  bool IsChosingDir = false;
  /// The bash launch is running (thorns and shots spare the character meanwhile).
  bool IsBashing = false;
  /// Launch speed factor: the launch velocity is `BashDir` × `BashPower` × the physics step.
  float BashPower = 10;
  /// Launch length, seconds; counted down by one physics step per frame during a launch.
  float BashTime = 0;
  /// Shown on the object while aiming; its right axis is the launch direction.
  gf::Ref<gf::SceneObject> Arrow;
  /// Unit launch direction of the current bash (z 0).
  gf::Vec3 BashDir;
  /// The configured `BashTime`, restored after each launch.
  float BashTimeReset = 0;
  gf::Ref<gf::TrailEmitter> tr;
  gf::Ref<gf::AudioSource> bashselectAudio;
  gf::Ref<gf::AudioSource> bashingAudio;
  bool gotDash = false;
  bool gotDoubleJump = false;
  gf::Ref<gf::AudioSource> hurt;
  gf::Ref<::soundManager> soundManager;
  gf::Ref<gf::AudioSource> walkSound;
  gf::Ref<gf::AudioSource> landSound;
  gf::Ref<gf::AudioSource> jumpSound;
  gf::Ref<gf::AudioSource> GlideSound;
  gf::ShakePreset thornshake;
  /// Vertical velocity held while gliding; negative is down.
  float fallingSpeed = -3;
  /// Jumps made since the last ground jump.
  int numberOfJumps = 0;
  float coyoteTime = 0.2f;
  float jumpBufferLength = 0.05f;
  float coyoteCounter = 0;
  float jumpBufferCounter = 0;
  /// Smooth time of the horizontal smoothing, seconds.
  float acceleration = 0.8f;
  float deceleration = 7;
  /// Horizontal target speed for full input, units per second.
  float maxSpeed = 8;
  /// State of the horizontal smoothing.
  float velocityX = 0;
  gf::Ref<SwipeManager> sm;
  /// This character's own input map, enabled for as long as the component lives.
  std::unique_ptr<PlayerControls> controls;
  /// Horizontal input: -1 left, 0 none, +1 right.
  float direction = 0;
  gf::Ref<meleeAttack> ma;
  gf::Ref<dashMove> dm;
  bool wingpressed = false;
  gf::Ref<GoldScript> gs;
  /// 1 allows a third jump; any other value does not.
  int canJumpTrice = 0;
  float targetVelocityX = 0;
  /// Invulnerability after a hit, seconds.
  float attackCooldown = 1.5f;
  bool canTakeDamage = true;
  gf::Ref<mobileJoystickNew> joystick;
  bool wasGrounded = false;

  player();
  ~player() override;

  static void describe(gf::Schema<player>& s);
  /// The character on the object named "Player1" in `scene`, where shots and hazards take it
  /// from; throws `MissingReference` when there is none.
  static player& byName(gf::Scene& scene);
  /// The active object named "Player1" in `scene`, or nullptr. Remembered per scene while it
  /// lives, keeps its name and stays active, so a shot per frame does not search.
  static gf::SceneObject* namedObject(gf::Scene& scene);

  void onCreate() override;
  void onStart() override;
  void onFixedStep() override;
  void onUpdate() override;
  bool wantsPointerEvents() const override { return true; }
  /// The pointer on the character itself works as the wing button.
  void onPointerDown(const gf::PointerEvent&) override { wingpressed = true; }
  void onPointerUp(const gf::PointerEvent&) override { wingpressed = false; }

  /// One jump attempt: a ground jump at `jumpForce`, else an air jump at 0.85 of it after one
  /// jump, or at 0.6 after two when `canJumpTrice` is 1. Plays `jumpSound` when it jumps.
  void Jump();
  /// Casts a capsule the size of the box collider's world bounds 0.2 units down against
  /// `jumpableGround`. Not cached: each call casts again.
  bool IsGrounded();
  /// Horizontal input -1, 0 or +1 into `direction`; a full press also sets the facing `dir`
  /// (-1 faces left, +1 right), a release keeps it. The keys and the joystick both steer so.
  void steer(float value);
  /// Holds the wing button down (glide while airborne, with `gotGlide`).
  void OnclickWing() { wingpressed = true; }
  void OnWingButtonrelease() { wingpressed = false; }

  /// A hit of `damage` hearts: ignored while immune; otherwise shake, hurt sound, health loss
  /// (unbounded below), blood, a push away from the facing, immunity for `attackCooldown`
  /// seconds and a 0.1 s red flash of `playerObj`'s sprite.
  void playerTakeDamage(int damage);
  /// Moves the character by direction × distance × dt each frame until `duration` scaled
  /// seconds have passed; the first move is in the frame it starts.
  gf::Routine ApplyKnockback(gf::Vec2 direction, float duration, float distance);
  gf::Routine ResetDamageCooldown(float cooldownDuration);
  gf::Routine ResetColor(gf::Color colour, float delay);
  /// Lights the trail `tr`, waits the `BashTime` left when it starts (scaled seconds), then puts
  /// the trail out, whatever other such routines are doing. The bash starts one per launch frame.
  gf::Routine BashEffect();

private:
  void Move();
  void animateAndGlide();
  int animationState();
  void die();

  // The bash, once per frame while `gotBash`. A missing piece (joystick, arrow, the object's
  // sprite or body) stops the bash where it is used, until the next frame.
  void Bash();
  void findBashAble();
  void tintBashAble(gf::Color colour);
  void aimBash();
  void launchBash();
  /// Death while aiming: time runs again, the arrow hides and its sound stops.
  void endAiming();
  void runBashLaunch();

  /// Gliding in the last frame, so the glide sound starts and stops with the glide.
  bool m_gliding = false;
};
