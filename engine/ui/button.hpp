#pragma once

#include <set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/bound_call.hpp"
#include "engine/ui/focusable.hpp"

namespace gf {

class Image;

/// A clickable element. A click (pointer down and up on the button) makes the calls of
/// `onClick` in order while `interactable`; a non-interactable button ignores clicks. The target
/// image is tinted for the state: normal, highlighted (a pointer or the menu focus over it),
/// pressed (a pointer held on it) or disabled (not interactable). `disabledObject`, when set, is
/// active exactly while the button is not interactable (a lock over a locked entry). It takes
/// the menu focus while interactable.
class Button : public Component, public Focusable {
public:
  bool interactable = true;
  /// The image that shows the state; unset: the image on the button's own object.
  Ref<Image> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<SceneObject> disabledObject;
  std::vector<BoundCall> onClick;

  static void describe(Schema<Button>& s);

  bool wantsPointerEvents() const override { return true; }
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerLeave(const PointerEvent& e) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void onUpdate() override { applyState(); }
  void onDisable() override;
  bool canTakeFocus() const override { return interactable; }

  /// Makes the `onClick` calls, as a click does (only while interactable).
  void Press();
  /// The tint of the current state.
  Color stateColor() const;

private:
  void applyState();
  Image* target() const;

  std::set<int> m_hovering; // pointer ids over the button
  std::set<int> m_pressing; // pointer ids held down on it
};

} // namespace gf
