#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace gf {
class Image;
}
class player;

/// The heart row of the level's overlay: one image per heart, full while the character's health
/// exceeds its index, shown while the index is below its maximum health. Reloads the level 0.8 s
/// after it first sees the character's health at zero (one restart per death).
class PlayerHealthBar : public gf::Component {
public:
  /// Hearts to show: the character's `max_health`, copied each frame.
  float numOfHearts = 0;
  /// The heart images on this object and its descendants, in hierarchy order (first frame).
  std::vector<gf::Ref<gf::Image>> hearts;
  /// The character's `currentHealth`, copied each frame.
  float health = 0;
  gf::SpriteRef fullHeart;
  gf::SpriteRef emptyHeart;
  gf::Ref<::player> player;

  static void describe(gf::Schema<PlayerHealthBar>& s);

  void onStart() override;
  void onUpdate() override;

  /// Waits 0.8 s of scaled time, then reloads the active scene by its build index.
  gf::Routine RestartLevelWithDelay();

private:
  struct Seen {
    float maxHealth = 0;
    float currentHealth = 0;
  };
  /// The character's health as last seen; a destroyed character keeps its last values.
  const Seen& watch();

  Seen m_seen;
  bool m_hasSeen = false;
  bool m_restarting = false;
};
