/*
 * Pointer hooks record which pointers are over or held on the button, and each change recomputes
 * one tint from those sets and `interactable`. Clicks and bound calls both end in `Press`.
 */
#include "engine/ui/button.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event.hpp"

namespace gf {

void Button::describe(Schema<Button>& s) {
  s.field("interactable", &Button::interactable);
  s.field("targetGraphic", &Button::targetGraphic);
  s.field("normalColor", &Button::normalColor);
  s.field("highlightedColor", &Button::highlightedColor);
  s.field("pressedColor", &Button::pressedColor);
  s.field("disabledColor", &Button::disabledColor);
  s.field("disabledObject", &Button::disabledObject);
  s.field("onClick", &Button::onClick);
  s.method("Press", &Button::Press);
}

Image* Button::target() const {
  if (Image* i = targetGraphic.get()) return i;
  return getComponent<Image>();
}

Color Button::stateColor() const {
  // The first match wins: a held pointer is usually hovering as well, and pressed must show over
  // highlighted.
  if (!interactable) return disabledColor;
  if (!m_pressing.empty()) return pressedColor;
  if (!m_hovering.empty()) return highlightedColor;
  return normalColor;
}

void Button::applyState() {
  if (Image* i = target()) i->setTint(stateColor());
  if (SceneObject* o = disabledObject.get()) o->setActive(!interactable);
}

void Button::onPointerEnter(const PointerEvent& e) {
  m_hovering.insert(e.pointerId);
  applyState();
}

void Button::onPointerLeave(const PointerEvent& e) {
  // Only this pointer goes: with ids 0 and 1 over the button, 0 leaving keeps it highlighted.
  m_hovering.erase(e.pointerId);
  applyState();
}

void Button::onPointerDown(const PointerEvent& e) {
  m_pressing.insert(e.pointerId);
  applyState();
}

void Button::onPointerUp(const PointerEvent& e) {
  m_pressing.erase(e.pointerId);
  applyState();
}

void Button::onPointerClick(const PointerEvent&) { Press(); }

void Button::onDisable() {
  // Forgetting the pointers here keeps an old highlight or press from showing when the button is
  // enabled again.
  m_hovering.clear();
  m_pressing.clear();
  applyState();
}

void Button::Press() {
  if (interactable) invokeAll(onClick);
}

GF_REGISTER_COMPONENT(Button)

} // namespace gf
