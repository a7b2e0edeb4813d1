#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class RigidBody;
}

/// A platform that gives way under the character: 0.6 s after a collision with it, its body
/// turns dynamic and falls, `effect` is spawned and the platform is removed 0.1 s later; 3 s
/// after the fall began a copy of `platformPrefab` stands where the platform began to fall.
class fallingPlatform : public gf::Component {
public:
  /// Effect spawned when the fall starts.
  gf::TemplateRef effect;
  /// Where `effect` is spawned.
  gf::Ref<gf::Transform> effectPos;
  /// The platform that replaces this one: a complete falling platform of its own.
  gf::TemplateRef platformPrefab;

  static void describe(gf::Schema<fallingPlatform>& s);

  /// The first collision with the character starts `Fall`; later ones start nothing.
  void onCollisionBegin(const gf::Collision& collision) override;

private:
  /// Waits `fallDelay`, drops the platform and hands its replacement to a `PlatformRespawn`
  /// (the wait for it outlives the platform).
  gf::Routine Fall();

  /// Scaled seconds from the contact to the fall; fixed, not set by scenes.
  float fallDelay = 0.6f;
  /// Scaled seconds from the fall to the platform's removal; fixed, not set by scenes.
  float destroyDelay = 0.1f;
  /// The platform's body; a body that does not fall until it is switched to dynamic.
  gf::Ref<gf::RigidBody> rb;
  bool m_givingWay = false;
};
