#include "game/hazards/fallingPlatform.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/hazards/PlatformRespawn.hpp"

namespace {

/// Scaled seconds from the start of the fall to the replacement.
constexpr float kRespawnSeconds = 3.0f;

} // namespace

void fallingPlatform::describe(gf::Schema<fallingPlatform>& s) {
  s.field("rb", &fallingPlatform::rb)
      .field("effect", &fallingPlatform::effect)
      .field("effectPos", &fallingPlatform::effectPos)
      .field("platformPrefab", &fallingPlatform::platformPrefab);
}

void fallingPlatform::onCollisionBegin(const gf::Collision& collision) {
  // It gives way once: a touch while it already waits or falls starts nothing, so one fall
  // makes one replacement.
  if (m_givingWay || !collision.object->compareTag("Player")) return;
  m_givingWay = true;
  startRoutine(Fall());
}

gf::Routine fallingPlatform::Fall() {
  co_await gf::waitSeconds(fallDelay);
  rb->setBodyType(gf::BodyType::Dynamic);
  const gf::Vec3 position = transform().position();
  const gf::Quat rotation = transform().rotation();
  scene().destroy(object(), destroyDelay);
  gf::instantiate(scene(), effect, effectPos->position(), gf::Quat{});
  PlatformRespawn::schedule(scene(), platformPrefab, position, rotation, kRespawnSeconds);
}

GF_REGISTER_COMPONENT(fallingPlatform)
