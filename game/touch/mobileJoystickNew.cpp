#include "game/touch/mobileJoystickNew.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/player.hpp"

std::uint64_t mobileJoystickNew::MoveEvent::subscribe(Handler handler) {
  m_handlers.emplace_back(m_nextId, std::move(handler));
  return m_nextId++;
}

void mobileJoystickNew::MoveEvent::unsubscribe(std::uint64_t id) {
  std::erase_if(m_handlers, [id](const auto& h) { return h.first == id; });
}

void mobileJoystickNew::MoveEvent::notify(gf::Vec2 input) const {
  // A copy, so a handler may unsubscribe itself.
  const auto handlers = m_handlers;
  for (const auto& [id, handler] : handlers)
    handler(input);
}

void mobileJoystickNew::describe(gf::Schema<mobileJoystickNew>& s) {
  s.field("joystickTransform", &mobileJoystickNew::joystickTransform)
      .field("lastInput", &mobileJoystickNew::lastInput)
      .field("dragThreshold", &mobileJoystickNew::dragThreshold)
      .field("dragMovementDistance", &mobileJoystickNew::dragMovementDistance)
      .field("dragOffsetDistance", &mobileJoystickNew::dragOffsetDistance)
      .field("joystickPosition", &mobileJoystickNew::joystickPosition)
      .field("player", &mobileJoystickNew::player);
}

void mobileJoystickNew::onCreate() { joystickTransform = getComponent<gf::RectTransform>(); }

void mobileJoystickNew::onDrag(const gf::PointerEvent& e) {
  // The finger relative to the knob where it is now; a failed conversion counts as no offset.
  gf::Vec2 offset;
  gf::screenPointToLocalPointInRectangle(*joystickTransform, e.position, offset);

  // Clamp to full deflection, then normalize to at most length 1.
  const float full = static_cast<float>(dragOffsetDistance);
  if (offset.lengthSquared() > full * full) offset = offset.normalized() * full;
  offset = offset / full;

  joystickTransform->anchoredPosition = offset * static_cast<float>(dragMovementDistance);
  const gf::Vec2 input = CalculateMovementInput(offset);
  publish(input);
  // Inside the horizontal dead zone (a vertical drag to aim too) the character stands.
  steer(input.x < 0 ? -1.0f : input.x > 0 ? 1.0f : 0.0f);
}

void mobileJoystickNew::onPointerUp(const gf::PointerEvent&) {
  joystickTransform->anchoredPosition = {0, 0};
  publish({0, 0});
  steer(0);
}

void mobileJoystickNew::steer(float direction) {
  // A character that died is gone until the reload; the knob goes on moving alone.
  if (player.destroyed()) return;
  player->steer(direction);
}

gf::Vec2 mobileJoystickNew::CalculateMovementInput(gf::Vec2 offset) const {
  const auto axis = [this](float v) { return std::abs(v) > dragThreshold ? v : 0.0f; };
  return {axis(offset.x), axis(offset.y)};
}

void mobileJoystickNew::publish(gf::Vec2 input) {
  joystickPosition = input;
  if (OnMove.hasSubscribers()) OnMove.notify(input);
}

GF_REGISTER_COMPONENT(mobileJoystickNew)
