#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class player;

/// On the character: while it stands in a teleporter (a trigger tagged "TP"), moves it every
/// frame to that teleporter's destination, `offset` ahead in the way it faces. The move sets the
/// transform; the velocity is kept.
class playerTP : public gf::Component {
public:
  /// Horizontal distance from the destination, ahead of the character.
  float offset = 1;

  static void describe(gf::Schema<playerTP>& s);

  /// Finds the object tagged "Player" and keeps its `player`.
  void onStart() override;
  /// Logs "Player reference not set in playerTP script!" as an error in every frame without one.
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
  /// Leaving the current teleporter forgets it; leaving any other changes nothing.
  void onTriggerEnd(gf::Collider& other) override;

private:
  /// The teleporter zone the character stands in, or none.
  gf::Ref<gf::SceneObject> currentTeleporter;
  gf::Ref<::player> player;
};
