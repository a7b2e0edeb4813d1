#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Carries the character: while the object named "Player1" is inside this object's trigger it
/// is a child of this object, so whatever moves or turns the platform moves it too. On leaving
/// it becomes a root again, keeping its world placement, and is turned back upright over 1 s.
class stickeyPlatform : public gf::Component {
public:
  /// Name of the character's object.
  static constexpr const char* kPlayerName = "Player1";
  /// Scaled seconds the character takes to turn upright after leaving.
  static constexpr float kStraightenSeconds = 1;

  static void describe(gf::Schema<stickeyPlatform>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;

private:
  /// Eases `playerTransform`'s local rotation to none over `kStraightenSeconds`; runs on the
  /// platform, so it ends early when the platform goes.
  gf::Routine ResetRotation(gf::Ref<gf::Transform> playerTransform);
};
