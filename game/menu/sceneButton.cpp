/*
 * Passes the name a button supplies to the scene loader, with no state of its own.
 */
#include "game/menu/sceneButton.hpp"

#include "engine/core/engine.hpp"

void sceneButton::describe(gf::Schema<sceneButton>& s) {
  s.method("LoadScene", &sceneButton::LoadScene);
}

void sceneButton::LoadScene(const std::string& name) { engine().scenes().loadScene(name); }

GF_REGISTER_COMPONENT(sceneButton)
