#include "engine/ui/focus_module.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/focus_group.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_elements.hpp"

namespace gf {
namespace {

/// How much a sideways offset weighs against distance along the direction.
constexpr float kSlantWeight = 2.0f;

struct Candidate {
  SceneObject* object;
  Vec2 centre;
};

// Takes the first active and enabled component that derives from Focusable; a disabled one is
// passed over, and nullptr means the object can't hold the focus.
Focusable* focusableOn(const SceneObject& o) {
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<Focusable*>(c.get()); f && c->isActiveAndEnabled()) return f;
  return nullptr;
}

// The walk starts at `o` itself, so the root counts as inside itself.
bool inside(const SceneObject& o, const SceneObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

/// The elements of `group` that may take the focus, in hierarchy order.
std::vector<Candidate> candidates(const Engine& engine, const FocusGroup& group) {
  std::vector<Candidate> out;
  for (const UiElement& e : collectUiElements(engine)) {
    const Focusable* f = focusableOn(e.object());
    if (!f || !f->canTakeFocus() || !inside(e.object(), group.object())) continue;
    Vec2 min, max;
    e.rect->screenRect(min, max);
    out.push_back({&e.object(), (min + max) / 2});
  }
  return out;
}

/// Pointer hooks of every component on `o` that takes pointers, even when `o` has just been
/// hidden: a highlight must not stay on for the next time its panel opens.
template <class Hook> void sendFocus(SceneObject* o, Hook hook) {
  if (!o) return;
  PointerEvent e;
  e.pointerId = PointerEvent::kFocus;
  // The components are collected as refs before a hook runs, because a hook can make bound calls
  // that change the object; each ref is checked again just before its call.
  std::vector<Ref<Component>> list;
  for (const auto& c : o->components())
    if (c->enabled() && c->wantsPointerEvents()) list.emplace_back(c.get());
  for (const Ref<Component>& ref : list)
    if (Component* c = ref.get()) o->scene().guard(*c, [&] { hook(*c, e); });
}

// Up is positive y, matching screen pixels with their origin at the bottom left.
Vec2 unit(FocusDirection d) {
  switch (d) {
  case FocusDirection::Up:
    return {0, 1};
  case FocusDirection::Down:
    return {0, -1};
  case FocusDirection::Left:
    return {-1, 0};
  case FocusDirection::Right:
    return {1, 0};
  }
  return {};
}

bool keysOrPad(const Input& in) {
  return in.lastDevice() == InputDevice::Keyboard || in.lastDevice() == InputDevice::Gamepad;
}

} // namespace

FocusModule* FocusModule::of(const Engine& engine) { return engine.module<FocusModule>(); }

bool FocusModule::menuOpen() const {
  const FocusGroup* g = m_open.get();
  return g && g->navigable;
}

void FocusModule::focus(SceneObject* object) {
  SceneObject* old = m_focused.get();
  // Focusing the same object again sends no hooks, so the highlight doesn't flicker.
  if (old == object) return;
  // Stored before the hooks run, so a hook that reads focused() already sees the new object.
  m_focused = Ref<SceneObject>(object);
  sendFocus(old, [](Component& c, const PointerEvent& e) { c.onPointerLeave(e); });
  sendFocus(object, [](Component& c, const PointerEvent& e) { c.onPointerEnter(e); });
}

void FocusModule::focusFirst(Engine& engine) {
  const std::vector<Candidate> list = candidates(engine, *m_open);
  // `first` wins only if it is among the candidates; unset, hidden or unable to take the focus, it
  // matches none and the front of the list is used.
  const SceneObject* chosen = m_open->first.get();
  for (const Candidate& c : list)
    if (c.object == chosen) return focus(c.object);
  focus(list.empty() ? nullptr : list.front().object);
}

void FocusModule::move(Engine& engine, FocusDirection direction) {
  SceneObject* current = m_focused.get();
  const std::vector<Candidate> list = candidates(engine, *m_open);
  const Candidate* from = nullptr;
  for (const Candidate& c : list)
    if (c.object == current) from = &c;
  // Also reached when the focused element has stopped being a candidate, such as a button made
  // non-interactable.
  if (!from) return focusFirst(engine);
  if (Focusable* f = focusableOn(*current); f && f->onNavigate(direction)) return;
  const Vec2 d = unit(direction);
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : list) {
    const Vec2 v = c.centre - from->centre;
    const float along = v.x * d.x + v.y * d.y;
    // The centre must lie more than half a pixel along the direction, so elements in the same row
    // don't count as above or below.
    if (c.object == current || along <= 0.5f) continue;
    // Going right, a centre at (100, 0) scores 100, while one at (60, 30) scores 60 + 2 * 30 = 120
    // and loses although it is closer.
    const float score = along + kSlantWeight * std::abs(v.x * d.y - v.y * d.x);
    // Strictly less, so on a tie the element earlier in hierarchy order stays.
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  if (best) focus(best->object);
}

void FocusModule::deliverEvents(Engine& engine) {
  Input& in = engine.input();

  // 1. The open group: the active one opened last.
  FocusGroup* open = nullptr;
  for (FocusGroup* g : engine.findObjectsOfType<FocusGroup>())
    if (g->isActiveAndEnabled() && (!open || g->openedOrder() > open->openedOrder())) open = g;
  // The stick steps once per push past half way.
  const float sx = in.getGamepadAxis("leftx"), sy = in.getGamepadAxis("lefty");
  const std::array<bool, 4> stick = {sy >= Input::kStickPush, sy <= -Input::kStickPush,
                                     sx <= -Input::kStickPush, sx >= Input::kStickPush};
  std::array<bool, 4> stickPushed{};
  for (int i = 0; i < 4; ++i) {
    stickPushed[i] = stick[i] && !m_stickHeld[i];
    m_stickHeld[i] = stick[i];
  }

  if (in.lastDevice() == InputDevice::Pointer) focus(nullptr);
  if (SceneObject* f = m_focused.get(); f && !f->activeInHierarchy()) focus(nullptr);
  if (open != m_open.get()) {
    // The input of the frame a panel opens in only shows where the focus is.
    focus(nullptr);
    m_open = Ref<FocusGroup>(open);
    if (open && open->navigable && keysOrPad(in)) focusFirst(engine);
    return;
  }
  if (!open) return;

  // A menu that stopped the game keeps the press that leaves it, so Resume does not also jump
  // or fire; a talk box over the running game shares its keys with the game.
  const bool stopsTheGame = engine.time().timeScale() == 0;

  // 2. Back.
  if (in.getKeyDown("escape") || (open->navigable && in.getGamepadButtonDown("b"))) {
    // B also fires the gun.
    if (stopsTheGame) in.useGamepadButton("b");
    if (SceneObject* back = open->back.get(); back && back->activeInHierarchy())
      sendFocus(back, [](Component& c, const PointerEvent& e) { c.onPointerClick(e); });
    return;
  }
  if (!open->navigable) return;

  // 3. Submit.
  if (in.getKeyDown("return") || in.getKeyDown("space") || in.getGamepadButtonDown("a")) {
    // Space and A also jump.
    if (stopsTheGame) {
      for (const char* key : {"return", "space"})
        in.useKey(key);
      in.useGamepadButton("a");
    }
    SceneObject* target = m_focused.get();
    if (!target) return focusFirst(engine);
    sendFocus(target, [](Component& c, const PointerEvent& e) { c.onPointerClick(e); });
    return;
  }

  // 4. Directions.
  static constexpr const char* kKeys[] = {"up", "down", "left", "right"};
  static constexpr const char* kPad[] = {"dpup", "dpdown", "dpleft", "dpright"};
  for (int i = 0; i < 4; ++i)
    if (in.getKeyDown(kKeys[i]) || in.getGamepadButtonDown(kPad[i]) || stickPushed[i])
      return move(engine, static_cast<FocusDirection>(i));
}

} // namespace gf
