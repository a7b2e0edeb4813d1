#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class AudioSource;
class Text;
} // namespace gf

class player;

/// The gold counter on the player character's object: it starts each level from the stored
/// total, adds 1 for every object tagged "gold" the character touches and shows the running total.
/// The total reaches the store only through `SaveGoldCount` (the exit door, at completion).
class GoldScript : public gf::Component {
public:
  /// Running total: the stored total, plus this level's pick-ups, less what the shop took.
  int GoldCount = 0;
  gf::Ref<::player> player;
  gf::Ref<gf::Text> GoldText;
  /// Spawned where a gold piece was taken; expected to remove itself.
  gf::TemplateRef effect;
  gf::AudioClipHandle goldSound;
  /// The object's own audio source, fetched on the first frame.
  gf::Ref<gf::AudioSource> audioSource;
  /// The total at the start of the level; the exit door counts `GoldCount` - `GoldSoFar`.
  int GoldSoFar = 0;

  static void describe(gf::Schema<GoldScript>& s);

  void onStart() override;
  void onUpdate() override;
  /// A gold piece: +1, shown, the gold sound once, the effect at its place, the piece destroyed.
  void onTriggerBegin(gf::Collider& other) override;

  /// Writes `GoldCount` to "GoldCount" and saves the store.
  void SaveGoldCount();
  /// Reloads `GoldCount` from "GoldCount" (default 0) and shows it; `GoldSoFar` stays.
  void RestartLevel();
  /// The counter's first-frame fill, also done by `player` on its own first frame: `GoldCount`
  /// from the store, shown, and `GoldSoFar` set to it. Safe to run twice.
  void fillFromStore();

private:
  void showGoldCount();
};
