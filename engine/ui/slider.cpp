/*
 * Turns pointer positions, left/right focus moves and direct calls into one number, shown through
 * the anchors of two other rectangles. Pointer and step input both go through `setValue`, which
 * clamps, lays out and then makes the calls; `layout` reads `value` back as a 0..1 fraction.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gf {

void Slider::describe(Schema<Slider>& s) {
  s.field("interactable", &Slider::interactable);
  s.field("minValue", &Slider::minValue);
  s.field("maxValue", &Slider::maxValue);
  s.field("value", &Slider::value);
  s.field("stepSize", &Slider::stepSize);
  s.field("wholeNumbers", &Slider::wholeNumbers);
  s.field("fillRect", &Slider::fillRect);
  s.field("handleRect", &Slider::handleRect);
  s.field("onValueChanged", &Slider::onValueChanged);
  s.method("step", &Slider::step);
  s.method("setValue", &Slider::setValue);
}

float Slider::clamped(float v) const {
  // std::clamp needs the lower bound first, so a reversed range (minValue 10, maxValue 0) is
  // sorted here.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  value = clamped(v);
  layout();
}

void Slider::setValue(float v) {
  const float before = value;
  setValueWithoutNotify(v);
  // Compared after clamping, so pushing against an end of the range makes no calls.
  if (value != before) invokeAll(onValueChanged, value);
}

void Slider::step(int direction) {
  if (!interactable || direction == 0) return;
  // At least 1 for whole numbers: a stepSize of 0.1 would round to 0 and never move the value.
  const float size = wholeNumbers ? std::max(1.0f, std::round(stepSize)) : stepSize;
  setValue(value + (direction > 0 ? size : -size));
}

bool Slider::onNavigate(FocusDirection d) {
  if (d != FocusDirection::Left && d != FocusDirection::Right) return false;
  step(d == FocusDirection::Right ? 1 : -1);
  return true;
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range == 0 ? 0 : std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::setFromPointer(const PointerEvent& e) {
  const RectTransform* rect = getComponent<RectTransform>();
  Vec2 local;
  if (!interactable || !rect || !screenPointToLocalPointInRectangle(*rect, e.position, local))
    return;
  const float width = rect->size().x;
  if (width <= 0) return;
  // Both x values are relative to the pivot: 200 wide with pivot 0.5, local.x 50 gives (50 + 100)
  // / 200 = 0.75.
  const float t = std::clamp((local.x - rect->rectMin().x) / width, 0.0f, 1.0f);
  setValue(minValue + t * (maxValue - minValue));
}

void Slider::layout() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

GF_REGISTER_COMPONENT(Slider)

} // namespace gf
