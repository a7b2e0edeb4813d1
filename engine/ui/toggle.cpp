/*
 * Keeps an on/off state and the enabled flag of its graphic in step; clicks pass through `toggle`,
 * which alone checks `interactable`, to `setIsOn`.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/image.hpp"

namespace gf {

void Toggle::describe(Schema<Toggle>& s) {
  s.field("interactable", &Toggle::interactable);
  s.field("isOn", &Toggle::isOn);
  s.field("graphic", &Toggle::graphic);
  s.field("onValueChanged", &Toggle::onValueChanged);
  s.method("toggle", &Toggle::toggle);
  s.method("setIsOn", &Toggle::setIsOn);
}

void Toggle::toggle() {
  if (interactable) setIsOn(!isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn = on;
  showGraphic();
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  // State and graphic are updated first, so the calls below already see the new state.
  setIsOnWithoutNotify(on);
  invokeAll(onValueChanged, isOn);
}

void Toggle::showGraphic() {
  if (Image* g = graphic.get()) g->setEnabled(isOn);
}

GF_REGISTER_COMPONENT(Toggle)

} // namespace gf
