/*
 * Two flags drive the cycle: a trigger entry sets the outward one, arrival at the end swaps it for
 * the return one, and arrival at the start clears that. The per-frame update makes the moves, and
 * `stepToward` both moves the stone and reports arrival.
 */
#include "game/hazards/crushingStone.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collider.hpp"
#include "game/motion/step_toward.hpp"
#include "game/player/player.hpp"

namespace {

/// Two positions closer than this (squared distance) are the same point.
constexpr float kSamePointSquared = 9.9999994e-11f;

} // namespace

void crushingStone::describe(gf::Schema<crushingStone>& s) {
  s.field("moveToStartSpeed", &crushingStone::moveToStartSpeed)
      .field("moveToEndSpeed", &crushingStone::moveToEndSpeed)
      .field("damage", &crushingStone::damage)
      .field("startingPoint", &crushingStone::startingPoint)
      .field("endPoint", &crushingStone::endPoint)
      .field("effect", &crushingStone::effect)
      .field("isMovingToEnd", &crushingStone::isMovingToEnd)
      .field("isMovingToStart", &crushingStone::isMovingToStart)
      .field("thompEffect", &crushingStone::thompEffect);
}

void crushingStone::onUpdate() {
  // The flag must come first in the condition, because evaluating `stepToward` moves the stone.
  if (isMovingToEnd && stepToward(*endPoint, moveToEndSpeed)) {
    isMovingToEnd = false;
    isMovingToStart = true;
    gf::instantiate(scene(), thompEffect, effect->position(), gf::Quat{});
  }
  // Tested after the outward move, so the first return step is made in the same frame as the
  // impact.
  if (isMovingToStart && stepToward(*startingPoint, moveToStartSpeed)) isMovingToStart = false;
}

bool crushingStone::stepToward(const gf::Transform& target, float speed) {
  const gf::Vec3 goal = target.position();
  motion::stepToward(transform(), goal.xy(), speed * time().deltaTime());
  // The gap includes z, which the step leaves at 0: a target at z 0.1 would keep the squared gap
  // at 0.01 or more and never count as reached.
  const gf::Vec3 gap = transform().position() - goal;
  // Comparing squares avoids a root; the limit corresponds to a distance of about 0.00001 units.
  return gf::Vec3::dot(gap, gap) < kSamePointSquared;
}

void crushingStone::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  isMovingToEnd = true;
  player::byName(scene()).playerTakeDamage(damage);
}

GF_REGISTER_COMPONENT(crushingStone)
