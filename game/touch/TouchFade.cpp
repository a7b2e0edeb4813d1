/*
 * At start it collects the images and texts under `controls` once; each frame it then moves one
 * shared `visibility` towards 0 or 1, chosen by the last input device, and writes it to those that
 * remain.
 */
#include "game/touch/TouchFade.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace {

// Null means the component has no fade. `gather` filters on that, so `onUpdate` can dereference
// the result unchecked.
float* fadeOf(gf::Component& c) {
  if (auto* image = dynamic_cast<gf::Image*>(&c)) return &image->fade;
  if (auto* text = dynamic_cast<gf::Text*>(&c)) return &text->fade;
  return nullptr;
}

void gather(gf::SceneObject& o, std::vector<gf::Component*>& out) {
  for (const auto& c : o.components())
    if (fadeOf(*c)) out.push_back(c.get());
  for (gf::Transform* child : o.transform().children())
    gather(child->object(), out);
}

} // namespace

void TouchFade::describe(gf::Schema<TouchFade>& s) {
  s.field("controls", &TouchFade::controls)
      .field("fadeTime", &TouchFade::fadeTime)
      .field("visibility", &TouchFade::visibility);
}

void TouchFade::onStart() {
  std::vector<gf::Component*> elements;
  for (const auto& o : controls)
    if (o) gather(*o, elements);
  for (gf::Component* c : elements)
    m_faded.emplace_back(*c);
}

void TouchFade::onUpdate() {
  const gf::InputDevice last = engine().input().lastDevice();
  const bool hide = last == gf::InputDevice::Keyboard || last == gf::InputDevice::Gamepad;
  // With `fadeTime` 0.3, a frame of 0.03 s moves a tenth of the way. Zero or less skips the
  // division and gives 1, a whole fade in one frame.
  const float step = fadeTime > 0 ? engine().time().unscaledDeltaTime() / fadeTime : 1.0f;
  visibility = gf::moveTowards(visibility, hide ? 0.0f : 1.0f, step);
  for (const gf::Ref<gf::Component>& element : m_faded)
    if (gf::Component* c = element.get()) *fadeOf(*c) = visibility;
}

GF_REGISTER_COMPONENT(TouchFade)
