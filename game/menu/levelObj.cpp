/*
 * Describes the entry's references only; levelSelectionMenuManager sets the button's state.
 */
#include "game/menu/levelObj.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

void levelObj::describe(gf::Schema<levelObj>& s) {
  s.field("levelButton", &levelObj::levelButton).field("stars", &levelObj::stars);
}

GF_REGISTER_COMPONENT(levelObj)
