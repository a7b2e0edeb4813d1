#include "game/camera/cameraControl.hpp"

#include "engine/core/engine.hpp"
#include "game/player/player.hpp"

namespace {
// The view is centred this far below the character.
constexpr float kBelowPlayer = 1.0f;
} // namespace

void cameraControl::describe(gf::Schema<cameraControl>&) {}

void cameraControl::onStart() {
  if (::player* p = engine().findObjectOfType<::player>()) player = p->transform();
}

void cameraControl::onUpdate() {
  // After the character died the view holds where it was until the reload.
  if (player.destroyed()) return;
  const gf::Vec3 at = player->position();
  transform().setPosition({at.x, at.y - kBelowPlayer, transform().position().z});
}

GF_REGISTER_COMPONENT(cameraControl)
