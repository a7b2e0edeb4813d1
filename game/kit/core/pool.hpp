#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kit {

/// The index of the first pooled object that is not active; 0 when every one is in use, so the
/// first is taken back. Unset entries count as in use.
inline std::size_t firstInactive(const std::vector<gf::Ref<gf::SceneObject>>& pool) {
  for (std::size_t i = 0; i < pool.size(); ++i)
    if (pool[i] && !pool[i]->activeSelf()) return i;
  return 0;
}

} // namespace kit
