#include "game/enemies/slimeGreen.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"

namespace {

bool isPlayer(const gf::Collider& other) { return other.object().tag() == "Player"; }

} // namespace

void slimeGreen::describe(gf::Schema<slimeGreen>& s) {
  s.field("player", &slimeGreen::player)
      .field("speed", &slimeGreen::speed)
      .field("isChasing", &slimeGreen::isChasing);
}

void slimeGreen::onUpdate() {
  if (!isChasing) return;
  const gf::Vec2 step = gf::moveTowards(transform().position().xy(), player->position().xy(),
                                        speed * time().deltaTime());
  transform().setPosition({step.x, step.y, 0});
}

void slimeGreen::onTriggerBegin(gf::Collider& other) {
  if (isPlayer(other)) isChasing = true;
}

void slimeGreen::onTriggerEnd(gf::Collider& other) {
  if (isPlayer(other)) isChasing = false;
}

GF_REGISTER_COMPONENT(slimeGreen)
