/*
 * Compares the camera's x with the last one each frame and passes the difference to the
 * subscribers, whose lifetime tokens decide whether they are still called.
 */
#include "game/camera/ParallaxCamera.hpp"

#include "engine/core/transform.hpp"

void ParallaxCamera::Subscribers::subscribe(const gf::Component& owner,
                                            ParallaxCameraDelegate handler) {
  m_handlers.push_back({owner.lifetime().token(), std::move(handler)});
}

void ParallaxCamera::Subscribers::invoke(float delta) const {
  // A copy, so a handler may subscribe another without invalidating the walk.
  const std::vector<Entry> handlers = m_handlers;
  for (const Entry& e : handlers)
    if (!e.owner.expired()) e.handler(delta);
}

void ParallaxCamera::describe(gf::Schema<ParallaxCamera>&) {}

void ParallaxCamera::onStart() { oldPosition = transform().position().x; }

void ParallaxCamera::onUpdate() {
  const float x = transform().position().x;
  if (x == oldPosition) return;
  // A move from x 3 to x 5 reports -2.
  if (!onCameraTranslate.empty()) onCameraTranslate.invoke(oldPosition - x);
  // Stored even with no subscribers, so a late one does not receive the movement made before it
  // joined.
  oldPosition = x;
}

GF_REGISTER_COMPONENT(ParallaxCamera)
