#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

/// The skeleton boss's weapon. Its attack animation calls `Attack` at the moment of the hit.
class SkelWeapon : public gf::Component {
public:
  int attackDamage = 2;
  /// Read by nothing yet; kept for the scenes that set it.
  int enragedAttackDamage = 4;
  /// Swing centre from the boss: x along its right axis, y along its up axis; z plays no part.
  gf::Vec3 attackOffset;
  /// Radius of the swing circle, world units.
  float attackRange = 1;
  /// Layers the swing can hit: the player's only, since whatever it finds must be the player.
  gf::LayerMask attackMask;

  static void describe(gf::Schema<SkelWeapon>& s);

  /// The swing's hit test: when the circle finds a collider, hurts the `player` on that
  /// collider's object by `attackDamage`, once. No camera shake.
  void Attack();
};
