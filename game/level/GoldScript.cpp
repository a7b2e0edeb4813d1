/*
 * Counts the gold pieces touched, shows the count and exchanges it with the stored progress.
 * Pickups change only GoldCount in memory; SaveGoldCount stores it, and RestartLevel reads the
 * stored value back, dropping unsaved pieces.
 */
#include "game/level/GoldScript.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/text.hpp"
#include "game/player/player.hpp"
#include "game/progress/saved_progress.hpp"

void GoldScript::describe(gf::Schema<GoldScript>& s) {
  s.field("GoldCount", &GoldScript::GoldCount)
      .field("player", &GoldScript::player)
      .field("GoldText", &GoldScript::GoldText)
      .field("effect", &GoldScript::effect)
      .field("goldSound", &GoldScript::goldSound)
      .field("audioSource", &GoldScript::audioSource)
      .field("GoldSoFar", &GoldScript::GoldSoFar);
  s.method("SaveGoldCount", &GoldScript::SaveGoldCount)
      .method("RestartLevel", &GoldScript::RestartLevel);
}

void GoldScript::onStart() {
  // Pickups play their sound through this reference, so it must be set before the first one.
  audioSource = getComponent<gf::AudioSource>();
  fillFromStore();
}

// Every frame, so that the shop's changes to GoldCount show without a call.
void GoldScript::onUpdate() { showGoldCount(); }

void GoldScript::onTriggerBegin(gf::Collider& other) {
  gf::SceneObject& piece = other.object();
  if (!piece.compareTag("gold")) return;
  GoldCount += 1;
  showGoldCount();
  audioSource->playOneShot(goldSound);
  // Spawned before the piece is destroyed, because the effect takes its position from it.
  gf::instantiate(scene(), effect, piece.transform().position(), gf::Quat{});
  piece.scene().destroy(piece);
}

void GoldScript::SaveGoldCount() {
  prefs().setInt(progress::kGoldCount, GoldCount);
  prefs().save();
}

void GoldScript::RestartLevel() {
  // With nothing stored, the count becomes kGoldCountDefault.
  GoldCount = prefs().getInt(progress::kGoldCount, progress::kGoldCountDefault);
  showGoldCount();
}

void GoldScript::fillFromStore() {
  RestartLevel();
  // Set here and not in RestartLevel, so a restart leaves GoldSoFar at the count loaded on start.
  GoldSoFar = GoldCount;
}

void GoldScript::showGoldCount() { GoldText->text = std::to_string(GoldCount); }

GF_REGISTER_COMPONENT(GoldScript)
