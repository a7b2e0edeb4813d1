#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/bound_call.hpp"
#include "engine/ui/focusable.hpp"

namespace gf {

class Image;

/// An on/off switch: a click, or `toggle` from keys and pads, flips `isOn` while interactable.
/// Each change makes the calls of `onValueChanged` with the new state as their argument (a call
/// with an argument of its own keeps it). `graphic` (the check mark) is shown only while on.
/// It takes the menu focus while interactable; submitting the focus clicks it.
class Toggle : public Component, public Focusable {
public:
  bool interactable = true;
  bool isOn = false;
  Ref<Image> graphic;
  std::vector<BoundCall> onValueChanged;

  static void describe(Schema<Toggle>& s);

  /// Flips the state (nothing while not interactable).
  void toggle();
  /// Sets the state and makes the `onValueChanged` calls when it changed.
  void setIsOn(bool on);
  /// Sets the state without the calls (settings applied at start).
  void setIsOnWithoutNotify(bool on);

  bool wantsPointerEvents() const override { return true; }
  void onPointerClick(const PointerEvent&) override { toggle(); }
  void onStart() override { showGraphic(); }
  void onUpdate() override { showGraphic(); }
  bool canTakeFocus() const override { return interactable; }

private:
  void showGraphic();
};

} // namespace gf
