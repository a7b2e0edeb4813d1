#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class player;

/// Thorns: hurt the character at every physics step it touches them, the first one included,
/// through a solid collider always and through a trigger unless the character is bashing.
class thorn : public gf::Component {
public:
  /// The character found at the latest contact (null after a contact with anything else).
  gf::Ref<::player> player;
  /// Hearts offered at each step of contact; the character's cooldown decides what lands.
  int Damage = 2;

  static void describe(gf::Schema<thorn>& s);

  void onCollisionBegin(const gf::Collision& collision) override;
  void onCollisionStay(const gf::Collision& collision) override;
  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerStay(gf::Collider& other) override;

private:
  void hurtThrough(gf::Collider& other);
  void hurt(gf::SceneObject& other);
};
