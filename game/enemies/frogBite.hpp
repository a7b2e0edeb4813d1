#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class shake;

/// The frog boss's bite. Its bite animation calls `Attack` at the moment of the bite.
class frogBite : public gf::Component {
public:
  /// The camera shaker, found on the first frame on the object tagged "ScreenShake".
  gf::Ref<::shake> Shake;
  int attackDamage = 2;
  /// Bite centre from the boss: x along its right axis, y along its up axis; z plays no part.
  gf::Vec3 attackOffset;
  /// Radius of the bite circle, world units.
  float attackRange = 1;
  /// Layers the bite can hit: the player's only, since whatever it finds must be the player.
  gf::LayerMask attackMask;

  static void describe(gf::Schema<frogBite>& s);

  void onStart() override;

  /// The bite's hit test: when the circle finds a collider, shakes the camera and hurts the
  /// `player` on that collider's object by `attackDamage`, once.
  void Attack();
};
