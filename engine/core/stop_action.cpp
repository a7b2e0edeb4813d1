/*
 * Exposes the StopAction names as a span over a static table, so the view never dangles.
 */
#include "engine/core/stop_action.hpp"

#include <array>

namespace gf {

std::span<const std::pair<StopAction, const char*>> enumNames(StopAction) {
  static constexpr std::array<std::pair<StopAction, const char*>, 2> kNames = {{
      {StopAction::None, "None"},
      {StopAction::Destroy, "Destroy"},
  }};
  return kNames;
}

} // namespace gf
