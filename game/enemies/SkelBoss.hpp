#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
}
class enemy;

/// The body of a boss (the frog and the skeleton): turns it toward the player when its state
/// behaviours ask, and once its `enemy` health is gone sets "DeathTrigger" every frame and
/// destroys `skel` 1.6 s of scaled time later.
class SkelBoss : public gf::Component {
public:
  /// The player, set in the scene editor; `lookAtPlayer` compares against it.
  gf::Ref<gf::Transform> player;
  /// True while the boss faces +x (the player was last seen to its right). Read by the spits.
  bool isFlipped = false;
  /// Health, looked up on this object on the first frame.
  gf::Ref<::enemy> enemy;
  /// Destroyed when the death animation has had its time.
  gf::Ref<gf::SceneObject> skel;
  /// Scaled seconds spent dead so far.
  float timer = 0;
  /// Looked up on this object on the first frame.
  gf::Ref<gf::AnimationController> anim;

  static void describe(gf::Schema<SkelBoss>& s);

  void onStart() override;
  void onUpdate() override;

  /// Turns the boss toward `player` when it faces away (equal x changes nothing): negates the
  /// local scale's z and turns it half about its own vertical axis, flipping `isFlipped`.
  /// Called each frame by the walking state behaviours.
  void lookAtPlayer();
};
