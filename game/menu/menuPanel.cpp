/*
 * Both actions switch the object that carries this component, so reopening has to come from
 * elsewhere in the scene.
 */
#include "game/menu/menuPanel.hpp"

#include "engine/core/scene_object.hpp"

void menuPanel::describe(gf::Schema<menuPanel>& s) {
  s.method("Open", &menuPanel::Open).method("Close", &menuPanel::Close);
}

void menuPanel::Open() { object().setActive(true); }
void menuPanel::Close() { object().setActive(false); }

GF_REGISTER_COMPONENT(menuPanel)
