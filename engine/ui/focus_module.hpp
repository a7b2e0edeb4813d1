#pragma once

#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/focusable.hpp"

namespace gf {

class FocusGroup;

/// Step 2 of the frame, after the pointer events: menus without a pointer (see `FocusGroup`).
///
/// Each frame, in this order:
/// 1. A pointer going down lets the focus go, so only one highlight shows. When the open group
///    changed, the old focus is let go and the new group's first element (its `first`, else the
///    first in hierarchy order) takes the focus when the last input came from keys or a pad;
///    nothing else happens in that frame, so the press that opened a panel does not act in it too.
/// 2. Back (Escape; the pad's east button in a navigable group) clicks the open group's `back`.
/// 3. Submit (Enter, Space, pad south) clicks the focused element; with nothing focused it
///    focuses the first element instead.
/// 4. A direction (arrow keys, d-pad, the left stick pushed past half way: one step per push)
///    goes first to the focused element (`Focusable::onNavigate`), then moves the focus to the
///    nearest element whose centre lies that way on the screen, straight lines counting before
///    slanted ones; with nothing focused it focuses the first element.
/// Works whatever the time scale (pause menus run with time stopped).
class FocusModule : public EngineModule {
public:
  void deliverEvents(Engine& engine) override;

  /// The module installed in `engine`, or nullptr.
  static FocusModule* of(const Engine& engine);
  /// The open group, or nullptr.
  FocusGroup* openGroup() const { return m_open.get(); }
  /// True while an open group takes keys and pad for its menu (game controls then stand still).
  bool menuOpen() const;
  /// The object of the focused element, or nullptr.
  SceneObject* focused() const { return m_focused.get(); }
  /// Moves the focus to `object` (nullptr: no focus), with the leave and enter hooks.
  void focus(SceneObject* object);

private:
  void focusFirst(Engine& engine);
  void move(Engine& engine, FocusDirection direction);

  Ref<FocusGroup> m_open;
  Ref<SceneObject> m_focused;
  std::array<bool, 4> m_stickHeld{}; // the left stick is past half way toward a direction
};

} // namespace gf
