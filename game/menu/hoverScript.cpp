/*
 * Reacts to the pointer events of a menu element; the click sound comes from the shared
 * audioManager, not from a source of its own.
 */
#include "game/menu/hoverScript.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_object.hpp"
#include "game/sound/audioManager.hpp"

void hoverScript::describe(gf::Schema<hoverScript>& s) {
  s.field("hovermusic", &hoverScript::hovermusic).field("hoverBotton", &hoverScript::hoverBotton);
}

void hoverScript::onPointerEnter(const gf::PointerEvent&) {
  // Each reference is tested by itself, so an element can have a highlight without a sound.
  if (hoverBotton) hoverBotton->setActive(true);
  if (hovermusic) hovermusic->play();
}

void hoverScript::onPointerLeave(const gf::PointerEvent&) {
  if (hoverBotton) hoverBotton->setActive(false);
}

void hoverScript::onPointerClick(const gf::PointerEvent&) {
  audioManager::Instance(engine()).PlayClickSound();
}

GF_REGISTER_COMPONENT(hoverScript)
