#pragma once

#include <span>
#include <utility>

namespace gf {

/// What a one-shot component (a particle emitter, a sprite animation) does once it has played:
/// nothing, or destroy its object, so effects spawned from templates clean up after themselves.
enum class StopAction { None, Destroy };
std::span<const std::pair<StopAction, const char*>> enumNames(StopAction);

} // namespace gf
