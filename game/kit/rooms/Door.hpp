#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class CameraController;

/// A trigger zone between two rooms. When the player passes it, the room camera glides to the
/// room the player walks into, that room's enemies come on and the other room's go off (both
/// put back at their starting places).
class Door : public gf::Component {
public:
  /// The rooms on the door's left and right; their objects carry a `Room`.
  gf::Ref<gf::Transform> previousRoom;
  gf::Ref<gf::Transform> nextRoom;
  /// Replaced at creation by the main camera's `CameraController`.
  gf::Ref<CameraController> cam;

  static void describe(gf::Schema<Door>& s);

  void onCreate() override;
  void onTriggerBegin(gf::Collider& other) override;
};
