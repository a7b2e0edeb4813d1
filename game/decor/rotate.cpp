#include "game/decor/rotate.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void rotate::describe(gf::Schema<rotate>& s) { s.field("speed", &rotate::speed); }

void rotate::onUpdate() {
  // About the object's own z axis: the turn is applied in local space, after its rotation.
  const gf::Quat turn = gf::Quat::axisAngle({0, 0, 1}, speed * 360.0f * time().deltaTime());
  transform().setLocalRotation(transform().localRotation() * turn);
}

GF_REGISTER_COMPONENT(rotate)
