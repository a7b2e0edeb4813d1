#include "game/decor/SquashAndStretch.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"

namespace {
// Speeds at or below 0.1 keep the carrier's last direction. Compared as a speed: in float,
// 0.1 squared comes out a hair above 0.01, which would turn the carrier at exactly 0.1.
constexpr float kTurnSpeed = 0.1f;
} // namespace

void SquashAndStretch::describe(gf::Schema<SquashAndStretch>& s) {
  s.field("Sprite", &SquashAndStretch::Sprite)
      .field("Stretch", &SquashAndStretch::Stretch)
      .field("squashParent", &SquashAndStretch::squashParent);
}

void SquashAndStretch::onStart() {
  _rigidbody = getComponent<gf::RigidBody>();
  _originalScale = Sprite->localScale();
  if (!squashParent) squashParent = scene().createObject("_squash_" + object().name()).transform();
}

void SquashAndStretch::onUpdate() {
  // 1. The sprite back under its own object, undeformed.
  Sprite->setParent(&transform(), true);
  Sprite->setLocalPosition({0, 0, 0});
  Sprite->setLocalScale(_originalScale);
  Sprite->setLocalRotation({});

  // 2. The carrier on the object, unscaled.
  squashParent->setLocalScale({1, 1, 1});
  squashParent->setPosition(transform().position());

  // 3. Its x axis along the velocity, when there is one to speak of.
  const gf::Vec2 v = _rigidbody->velocity();
  if (v.length() > kTurnSpeed)
    squashParent->setRotation(gf::Quat::axisAngle({0, 0, 1}, std::atan2(v.y, v.x) * gf::kRadToDeg));

  // 4. The sprite onto the carrier, then 5. the deformation.
  Sprite->setParent(&*squashParent, true);
  const float stretch = 1 + v.length() * Stretch;
  squashParent->setLocalScale({stretch, 1 / stretch, 1});
}

GF_REGISTER_COMPONENT(SquashAndStretch)
