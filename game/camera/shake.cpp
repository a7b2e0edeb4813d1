/*
 * Gives callers access to the tagged object's shake and starts it by trigger. `find` returns
 * nullptr both without a tagged object and when that object lacks this component.
 */
#include "game/camera/shake.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/engine.hpp"

void shake::describe(gf::Schema<shake>& s) {
  s.field("camAnim", &shake::camAnim);
  s.method("camShake", &shake::camShake);
}

shake* shake::find(const gf::Engine& engine) {
  gf::SceneObject* tagged = engine.findWithTag(kTag);
  return tagged ? tagged->getComponent<shake>() : nullptr;
}

void shake::camShake() { camAnim->setTrigger("shake"); }

GF_REGISTER_COMPONENT(shake)
