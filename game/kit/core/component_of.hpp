#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kit {

/// The first `T` on `object`; throws `gf::MissingReference` when there is none, so a missing
/// component stops the step like any missing reference.
template <class T> T& componentOf(gf::SceneObject& object) {
  if (T* t = object.getComponent<T>()) return *t;
  throw gf::MissingReference("object '" + object.path() + "' lacks a component the kit needs");
}

} // namespace kit
