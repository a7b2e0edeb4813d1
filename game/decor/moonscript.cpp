/*
 * The character's transform is looked up once and read every frame: with the character at (10, 2)
 * the backdrop goes to (5, 6).
 */
#include "game/decor/moonscript.hpp"

#include "engine/core/engine.hpp"
#include "game/player/player.hpp"

namespace {
constexpr gf::Vec2 kOffset{-5.0f, 4.0f};
} // namespace

void moonscript::describe(gf::Schema<moonscript>&) {}

void moonscript::onStart() {
  // The `::` is needed because the member `player` hides the class.
  if (::player* p = engine().findObjectOfType<::player>()) player = p->transform();
}

void moonscript::onUpdate() {
  const gf::Vec3 at = player->position();
  transform().setPosition({at.x + kOffset.x, at.y + kOffset.y, transform().position().z});
}

GF_REGISTER_COMPONENT(moonscript)
