#pragma once

#include <cstdint>

#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// A menu panel driven without a pointer. While it is the open group (the active group enabled
/// last), the arrow keys, a pad's d-pad and left stick move the focus between the `Focusable`
/// elements under its object; Enter, Space and the pad's south button click the focused one;
/// Escape and the pad's east button click `back`, the panel's own Back or Resume button. When a
/// group opens while the last input came from keys or a pad, its first element takes the
/// focus. Elements outside the open group never take the focus, so a level's screen controls
/// stay out of reach while no menu is open.
class FocusGroup : public Component {
public:
  /// The element that back clicks while this group is open; unset: back does nothing.
  Ref<SceneObject> back;
  /// The element focused first; unset (or unable to take the focus): the first in hierarchy
  /// order. A question that erases something starts on its safe answer.
  Ref<SceneObject> first;
  /// Whether its elements take the focus. A group that only answers back (a level's screen,
  /// where Escape clicks the pause button) sets it false: keys and pad then keep to the game,
  /// and only Escape goes back, the pad's east button being the game's.
  bool navigable = true;

  static void describe(Schema<FocusGroup>& s);

  void onEnable() override;
  /// Groups enabled later are opened later; the open group is the active one opened last.
  std::uint64_t openedOrder() const { return m_openedOrder; }

private:
  std::uint64_t m_openedOrder = 0;
};

} // namespace gf
