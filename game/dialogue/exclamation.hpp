#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
} // namespace gf

class keyScript;

/// A prompt bubble on a trigger zone: it pops up ("newPop") when an object tagged "Player"
/// comes in and goes ("newGo") when it leaves. Once the level's key has been taken (`keys` of
/// `ks` is 1), it hides the exit reminder in every frame.
class exclamation : public gf::Component {
public:
  /// Set to true on every entry and every exit of the character; nothing reads it.
  bool entered = false;
  /// The bubble, with the triggers "newPop" and "newGo".
  gf::Ref<gf::AnimationController> animator;
  /// The key counter.
  gf::Ref<keyScript> ks;
  /// The reminder pointing to the missing key.
  gf::Ref<gf::SceneObject> exitExclamation;

  static void describe(gf::Schema<exclamation>& s);

  /// Hides `exitExclamation` while `ks` holds exactly one key (both must be set).
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;
};
