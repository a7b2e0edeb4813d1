#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// One room of a kit level: its enemies (or other objects) and where each stood when the room
/// was created. The object's position is where the room camera looks.
class Room : public gf::Component {
public:
  /// Empty entries are allowed.
  std::vector<gf::Ref<gf::SceneObject>> enemies;
  /// One world position per entry of `enemies` (zero for an empty entry).
  std::vector<gf::Vec3> initialPosition;

  static void describe(gf::Schema<Room>& s);

  void onCreate() override;

  /// Activates (`_status` true) or deactivates every enemy of the room, in order, and puts each
  /// back at its starting position. Their `Health` is left as it is.
  void ActivateRoom(bool _status);
};
