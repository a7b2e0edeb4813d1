/*
 * Exposes two button actions by name; each passes straight to the engine and keeps no state.
 */
#include "game/menu/MainMenu.hpp"

#include "engine/core/engine.hpp"

void MainMenu::describe(gf::Schema<MainMenu>& s) {
  s.method("Play", &MainMenu::Play).method("Quit", &MainMenu::Quit);
}

void MainMenu::Play() { engine().scenes().loadScene("Game"); }
void MainMenu::Quit() { engine().quit(); }

GF_REGISTER_COMPONENT(MainMenu)
