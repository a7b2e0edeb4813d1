/*
 * Maps a yes-or-no direction to a target alpha and leaves the fade to the engine's tween, so no
 * per-frame update is needed.
 */
#include "game/menu/Fader.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tween.hpp"

void Fader::describe(gf::Schema<Fader>& s) {
  s.field("spriteRenderer", &Fader::spriteRenderer).field("fadeDuration", &Fader::fadeDuration);
  s.method("Fade", &Fader::Fade);
}

void Fader::Fade(bool fadeDirection) {
  gf::Tween::fadeAlpha(*spriteRenderer, fadeDirection ? 1.0f : 0.0f, fadeDuration);
}

GF_REGISTER_COMPONENT(Fader)
