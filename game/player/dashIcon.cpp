#include "game/player/dashIcon.hpp"

#include "engine/ui/image.hpp"
#include "game/player/dashMove.hpp"

void dashIcon::describe(gf::Schema<dashIcon>& s) {
  s.field("image", &dashIcon::image).field("dm", &dashIcon::dm);
}

void dashIcon::onStart() { image = getComponent<gf::Image>(); }

void dashIcon::onUpdate() {
  // The dash went with the character that died: the icon keeps its last look.
  if (dm.destroyed()) return;
  image->color.a = dm->icon ? kReadyAlpha : kCoolingAlpha;
}

GF_REGISTER_COMPONENT(dashIcon)
