#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// A heavy block on a trigger collider. The character entering its trigger (or a
/// `stoneTrigger`) sends it toward `endPoint` at `moveToEndSpeed`; on arrival it spawns
/// `thompEffect` and returns toward `startingPoint` at `moveToStartSpeed`. Every entry into its
/// own trigger hurts the character "Player1" by `damage`, whatever the stone is doing.
class crushingStone : public gf::Component {
public:
  /// Return speed, units per second.
  float moveToStartSpeed = 5;
  /// Crushing speed, units per second.
  float moveToEndSpeed = 10;
  /// Hearts passed to the character on entering the stone's trigger.
  int damage = 100;
  /// Rest position, expected at z 0.
  gf::Ref<gf::Transform> startingPoint;
  /// Crushing position, expected at z 0.
  gf::Ref<gf::Transform> endPoint;
  /// Where `thompEffect` is spawned.
  gf::Ref<gf::Transform> effect;
  /// True while moving toward `endPoint`.
  bool isMovingToEnd = false;
  /// True while moving toward `startingPoint`. Both may hold: both moves run, the end first.
  bool isMovingToStart = false;
  /// Impact effect spawned on each arrival at `endPoint`.
  gf::TemplateRef thompEffect;

  static void describe(gf::Schema<crushingStone>& s);

  /// Moves by the transform (z becomes 0), toward the end first, then toward the start.
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

private:
  /// Steps toward `target` by at most speed × dt in x and y; true once exactly there (x, y, z).
  bool stepToward(const gf::Transform& target, float speed);
};
