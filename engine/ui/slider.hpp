#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/bound_call.hpp"
#include "engine/ui/focusable.hpp"

namespace gf {

class RectTransform;

/// A horizontal value picker on its element's rectangle: a pointer pressed or dragged on it sets
/// the value from where it is across the rectangle (left `minValue`, right `maxValue`); keys and
/// pads move it by `stepSize` through `step`. Each change of the value makes the calls of
/// `onValueChanged` with the new value as their argument (a call with an argument of its own
/// keeps it). The fill is stretched from the left edge to the value, the handle placed at it.
/// With the menu focus, left and right step it while interactable.
class Slider : public Component, public Focusable {
public:
  bool interactable = true;
  float minValue = 0;
  float maxValue = 1;
  /// Kept within minValue..maxValue (and whole with `wholeNumbers`) from the first frame on.
  float value = 0;
  /// How far one `step` moves the value.
  float stepSize = 0.1f;
  bool wholeNumbers = false;
  /// Its anchors are set to span 0..value across its parent.
  Ref<RectTransform> fillRect;
  /// Its anchors are set to the value's point across its parent.
  Ref<RectTransform> handleRect;
  std::vector<BoundCall> onValueChanged;

  static void describe(Schema<Slider>& s);

  /// Sets the value (clamped, rounded with `wholeNumbers`) and makes the `onValueChanged` calls
  /// when it changed.
  void setValue(float v);
  /// Sets the value as `setValue` does without making the calls (settings applied at start).
  void setValueWithoutNotify(float v);
  /// Moves the value by `stepSize` towards the maximum (direction > 0) or the minimum (< 0);
  /// nothing while not interactable.
  void step(int direction);
  /// The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;

  bool wantsPointerEvents() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { setFromPointer(e); }
  void onDrag(const PointerEvent& e) override { setFromPointer(e); }
  void onStart() override { setValueWithoutNotify(value); }
  void onUpdate() override { layout(); }
  bool canTakeFocus() const override { return interactable; }
  bool onNavigate(FocusDirection d) override;

private:
  float clamped(float v) const;
  void setFromPointer(const PointerEvent& e);
  void layout();
};

} // namespace gf
