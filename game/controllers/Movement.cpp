/*
 * Each frame reads the input in `onUpdate`, which sets `Dir`, the facing, jumps and the bash,
 * while `onFixedStep` turns `Dir` into the running velocity. A bash passes through `aim`, `launch`
 * and `runLaunch`, with `IsChosingDir` and `IsBashing` marking the stage between frames.
 * `IsBashing` also decides who owns the body's velocity: the physics step while it is false,
 * `runLaunch` while it is true.
 */
#include "game/controllers/Movement.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

constexpr int kRightMouseButton = 1;
constexpr float kGroundProbe = 0.03f;
constexpr float kObjectPush = -50.0f;
constexpr gf::Color kNearTint{1, 0.92156863f, 0.015686275f, 1};
constexpr gf::Vec3 kAimScale{1.4f, 1.4f, 0};
constexpr gf::Vec3 kRestScale{1, 1, 0};

gf::SpriteRenderer& spriteOf(gf::SceneObject& object) {
  auto* sprite = object.getComponent<gf::SpriteRenderer>();
  if (!sprite) throw gf::MissingReference("bashable object '" + object.path() + "' has no sprite");
  return *sprite;
}

gf::RigidBody& bodyOf(gf::SceneObject& object) {
  auto* body = object.getComponent<gf::RigidBody>();
  if (!body) throw gf::MissingReference("bashable object '" + object.path() + "' has no body");
  return *body;
}

} // namespace

void Movement::describe(gf::Schema<Movement>& s) {
  s.field("Movement_Speed", &Movement::Movement_Speed)
      .field("PlayerRb", &Movement::PlayerRb)
      .field("Dir", &Movement::Dir)
      .field("Jump_Power", &Movement::Jump_Power)
      .field("LayerMask", &Movement::LayerMask)
      .field("Col", &Movement::Col)
      .field("Raduis", &Movement::Raduis)
      .field("BashAbleObj", &Movement::BashAbleObj)
      .field("NearToBashAbleObj", &Movement::NearToBashAbleObj)
      .field("IsChosingDir", &Movement::IsChosingDir)
      .field("IsBashing", &Movement::IsBashing)
      .field("BashPower", &Movement::BashPower)
      .field("BashTime", &Movement::BashTime)
      .field("Arrow", &Movement::Arrow)
      .field("BashDir", &Movement::BashDir)
      .field("BashTimeReset", &Movement::BashTimeReset);
}

void Movement::onStart() {
  // Saved before any launch can count `BashTime` down, and replaces whatever value the scene gave
  // `BashTimeReset`.
  BashTimeReset = BashTime;
  PlayerRb = getComponent<gf::RigidBody>();
  Col = getComponent<gf::BoxCollider>();
}

void Movement::onUpdate() {
  Dir = input().getAxis("Horizontal") * Movement_Speed;
  face(Dir);
  Jump();
  Bash();
}

void Movement::onFixedStep() {
  // A run velocity written here would replace the horizontal part of the launch.
  if (IsBashing) return;
  // The vertical part is passed through so that falls and jumps carry on. With `Dir` 400 and a
  // step of 0.02 s the character runs at 8 units per second.
  PlayerRb->setVelocity({Dir * time().deltaTime(), PlayerRb->velocity().y});
}

void Movement::face(float x) { transform().setEulerAngles({0, x > 0 ? 0.0f : 180.0f, 0}); }

void Movement::Jump() {
  if (!input().getKeyDown("space") || !isGrounded()) return;
  // Facing is a half turn about y, which leaves the up direction unchanged, so jumps go the same
  // way on both sides.
  PlayerRb->addForce(transform().up().xy() * Jump_Power);
}

// Sweeps the collider's whole bounding box down by `kGroundProbe`, so ground under either edge
// counts, not just under the centre.
bool Movement::isGrounded() {
  const gf::Bounds bounds = Col->bounds();
  const gf::QueryShape box = gf::QueryShape::box(bounds.center, bounds.size);
  return static_cast<bool>(gf::Physics::world(*this).cast(box, {0, -1}, kGroundProbe, LayerMask));
}

// The search comes first because the tint and the mouse checks use its result from this frame. A
// release counts only after `aim` has set `IsChosingDir`, and a launch begun here gets its first
// `runLaunch` in the same call.
void Movement::Bash() {
  findBashAbleObj();
  if (NearToBashAbleObj) {
    spriteOf(*BashAbleObj).color = kNearTint;
    if (input().getMouseButtonDown(kRightMouseButton))
      aim();
    else if (IsChosingDir && input().getMouseButtonUp(kRightMouseButton))
      launch();
  } else if (BashAbleObj) {
    // The object found last is still held after the character leaves its range, which is what lets
    // its tint be taken off here.
    spriteOf(*BashAbleObj).color = gf::Color::white();
  }
  if (IsBashing) runLaunch();
}

void Movement::findBashAbleObj() {
  NearToBashAbleObj = false;
  // A zero direction tests the circle in place.
  const gf::QueryShape circle = gf::QueryShape::circle(transform().position().xy(), Raduis);
  for (const gf::QueryHit& hit : gf::Physics::world(*this).castAll(circle, {0, 0}, 0)) {
    if (!hit.collider->object().compareTag("BashAble")) continue;
    NearToBashAbleObj = true;
    // The first tagged hit in the order of `castAll` wins; distances are not compared.
    BashAbleObj = hit.collider->object();
    return;
  }
}

void Movement::aim() {
  time().setTimeScale(0);
  BashAbleObj->transform().setLocalScale(kAimScale);
  Arrow->setActive(true);
  Arrow->transform().setPosition(BashAbleObj->transform().position());
  IsChosingDir = true;
}

void Movement::launch() {
  time().setTimeScale(1);
  BashAbleObj->transform().setLocalScale(kRestScale);
  IsChosingDir = false;
  IsBashing = true;

  // The launch starts from the object.
  PlayerRb->setVelocity({0, 0});
  // The move must come before the direction is worked out, since `BashDir` is measured from the
  // character's new place. With the object at (2, 1) and the pointer at (5, 5), the difference (3,
  // 4) becomes (0.6, 0.8), and the object gets an impulse of (-30, -40).
  transform().setPosition(BashAbleObj->transform().position());

  const gf::Camera* camera = gf::Camera::main(engine());
  if (!camera) throw gf::MissingReference("no main camera to aim the bash with");
  const gf::Vec3 pointer = camera->screenToWorldPoint(gf::Vec3(input().mousePosition()));
  const gf::Vec3 self = transform().position();
  BashDir = {pointer.x - self.x, pointer.y - self.y, 0};
  face(BashDir.x);
  BashDir = BashDir.normalized();

  bodyOf(*BashAbleObj).addImpulse(BashDir.xy() * kObjectPush);
  Arrow->setActive(false);
}

// Drives the launch one frame at a time, then restores the timer for the next one. With `BashTime`
// 0.25 and frames of 0.125 s, two frames set the launch velocity and the third ends it.
void Movement::runLaunch() {
  if (BashTime > 0) {
    BashTime -= time().deltaTime();
    PlayerRb->setVelocity(BashDir.xy() * (BashPower * time().deltaTime()));
    return;
  }
  IsBashing = false;
  BashTime = BashTimeReset;
  // Drops the vertical speed left from the launch; the horizontal speed lasts until the next
  // physics step sets it from `Dir`.
  PlayerRb->setVelocity({PlayerRb->velocity().x, 0});
}

GF_REGISTER_COMPONENT(Movement)
