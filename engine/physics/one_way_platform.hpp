#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gf {

template <class T> class Schema;

/// Makes the solid colliders of its object one-way: a contact that begins from outside the
/// surface arc is let through for as long as it lasts, so objects pass from the open side and
/// land on the solid one. With `rotationalOffset` 0 the solid side faces the object's up (pass
/// from below, stand on top); with 180 it faces down, and an object standing on top falls
/// through. Let-through contacts call no collision hooks.
class OneWayPlatform : public Component {
public:
  /// Turn of the solid side from the object's up, in degrees counter-clockwise.
  float rotationalOffset = 0;
  /// Width in degrees of the range of directions, centred on the solid side, from which
  /// contacts hold.
  float surfaceArc = 180;

  static void describe(Schema<OneWayPlatform>& s);

  /// Starts (and stops) acting on the colliders of its object.
  void onEnable() override;
  void onDisable() override;

  /// The direction the solid side faces, in world space (unit length).
  Vec2 surfaceNormal() const;
  /// True when a contact whose normal points from the platform along `normal` lies within the
  /// surface arc.
  bool admits(Vec2 normal) const;
};

} // namespace gf
