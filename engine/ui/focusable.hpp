#pragma once

namespace gf {

/// The four ways the focus moves between menu elements.
enum class FocusDirection { Up, Down, Left, Right };

/// A menu element that can hold the keyboard and gamepad focus. A component takes part by
/// deriving from this besides `Component`. The focused element is shown and clicked through
/// its object's pointer hooks, with the pointer `PointerEvent::kFocus`: taking the focus is a
/// pointer entering, losing it a pointer leaving, submitting it a click. So a button highlights
/// and a hover look shows exactly as under the mouse.
class Focusable {
public:
  virtual ~Focusable() = default;
  /// Whether the element may take the focus now (a button: while interactable).
  virtual bool canTakeFocus() const = 0;
  /// A direction pressed while the element has the focus. Return true when the element used it
  /// (a slider steps on left and right); false lets the focus move on.
  virtual bool onNavigate(FocusDirection) { return false; }
};

} // namespace gf
