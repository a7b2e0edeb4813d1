#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

class player;

/// The double-jump pickup: a solid collision with the character leaves `deathEffect` and sets its
/// `gotDoubleJump` (which nothing reads: air jumps do not depend on it). Silent and unguarded.
class ability2 : public gf::Component {
public:
  /// The holder of the flag: the first `player` of the scene, found on the first frame.
  gf::Ref<::player> player;
  /// Spawned where the pickup was.
  gf::TemplateRef deathEffect;

  static void describe(gf::Schema<ability2>& s);

  void onStart() override;
  void onCollisionBegin(const gf::Collision& collision) override;
};
