#include "engine/ui/ui_module.hpp"

#include <set>

#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_elements.hpp"

namespace gf {
namespace {

bool takesPointers(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && c->wantsPointerEvents()) return true;
  return false;
}

/// The object at or above `o` (up to, not past, `stop`) whose components take pointer events.
SceneObject* handlerFor(SceneObject& o, const SceneObject* stop) {
  for (Transform* t = &o.transform(); t && &t->object() != stop; t = t->parent())
    if (takesPointers(t->object())) return &t->object();
  return nullptr;
}

template <class Hook> void send(SceneObject* target, const PointerEvent& e, Hook hook) {
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add components; the hooks go to the ones there now.
  std::vector<Ref<Component>> list;
  for (const auto& c : target->components())
    list.emplace_back(c.get());
  for (const Ref<Component>& ref : list) {
    Component* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->wantsPointerEvents())
      target->scene().guard(*c, [&] { hook(*c, e); });
  }
}

} // namespace

SceneObject* UiModule::pick(Engine& engine, const std::vector<UiElement>& elements,
                            Vec2 screen) const {
  if (const UiElement* e = hitTest(elements, screen))
    return handlerFor(e->object(), &e->canvas->object());
  if (!m_worldPicker) return nullptr;
  const Camera* camera = Camera::main(engine);
  if (!camera) return nullptr;
  SceneObject* hit = m_worldPicker(engine, camera->screenToWorldPoint(Vec3(screen)).xy());
  return hit ? handlerFor(*hit, nullptr) : nullptr;
}

void UiModule::update(Engine& engine, const std::vector<UiElement>& elements, const Sample& s) {
  const bool known = m_pointers.contains(s.id);
  Pointer& p = m_pointers[s.id];
  if (!known) p.position = p.pressPosition = s.position;
  const Vec2 delta = s.position - p.position;
  p.position = s.position;
  // A finger that came and went within one frame still presses.
  const bool pressedNow = s.pressedNow || (!known && s.releasedNow);
  PointerEvent e{s.id, s.position, delta, p.pressPosition, p.down};

  // 1. Enter and leave.
  SceneObject* over = pick(engine, elements, s.position);
  if (over != p.hovered.get()) {
    send(p.hovered.get(), e, [](Component& c, const PointerEvent& ev) { c.onPointerLeave(ev); });
    p.hovered = Ref<SceneObject>(over);
    send(over, e, [](Component& c, const PointerEvent& ev) { c.onPointerEnter(ev); });
  }

  // 2. Down, or a drag of the pointer held.
  if (pressedNow) {
    p.down = true;
    p.pressPosition = s.position;
    p.pressed = Ref<SceneObject>(over);
    e.pressed = true;
    e.pressPosition = s.position;
    send(over, e, [](Component& c, const PointerEvent& ev) { c.onPointerDown(ev); });
  } else if (p.down && delta != Vec2{}) {
    send(p.pressed.get(), e, [](Component& c, const PointerEvent& ev) { c.onDrag(ev); });
  }

  // 3. Up to the holder, then a click when the release is over it.
  if (s.releasedNow && p.down) {
    e.pressed = false;
    SceneObject* holder = p.pressed.get();
    p.down = false;
    p.pressed = nullptr;
    send(holder, e, [](Component& c, const PointerEvent& ev) { c.onPointerUp(ev); });
    if (holder && holder == over)
      send(holder, e, [](Component& c, const PointerEvent& ev) { c.onPointerClick(ev); });
  }

  // 4. A lifted finger is over nothing any more.
  if (s.leaves) {
    send(p.hovered.get(), e, [](Component& c, const PointerEvent& ev) { c.onPointerLeave(ev); });
    m_pointers.erase(s.id);
  }
}

void UiModule::deliverEvents(Engine& engine) {
  const Input& in = engine.input();
  std::vector<Sample> samples;
  if (in.mousePresent())
    samples.push_back({PointerEvent::kMouse, in.mousePosition(), in.getMouseButtonDown(0),
                       in.getMouseButtonUp(0), false});
  for (const Touch& t : in.touches()) {
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    samples.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, lifted, lifted});
  }

  // Fingers gone without an end (a scene switch, a cleared list) let go of what they held.
  std::set<int> present;
  for (const Sample& s : samples)
    present.insert(s.id);
  std::vector<int> gone;
  for (const auto& [id, p] : m_pointers)
    if (!present.contains(id)) gone.push_back(id);
  if (samples.empty() && gone.empty()) return; // no pointer: nothing to hit-test

  const std::vector<UiElement> elements = collectUiElements(engine);
  for (int id : gone) {
    const Pointer& p = m_pointers[id];
    update(engine, elements, {id, p.position, false, p.down, true});
  }
  for (const Sample& s : samples)
    update(engine, elements, s);
}

SceneObject* UiModule::pressedObject(int id) const {
  auto it = m_pointers.find(id);
  return it == m_pointers.end() ? nullptr : it->second.pressed.get();
}

SceneObject* UiModule::hoveredObject(int id) const {
  auto it = m_pointers.find(id);
  return it == m_pointers.end() ? nullptr : it->second.hovered.get();
}

} // namespace gf
