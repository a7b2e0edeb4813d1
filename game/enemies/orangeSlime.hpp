#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "game/enemies/enemy_watch.hpp"

class enemy;

/// The orange slime: slides horizontally toward the player while the player is within
/// `sightRange` along x, and splits into two `smallSplitter` copies when its `enemy` health is
/// at or below 0 (an `enemy` on another object that has been removed counts as dead). Without a
/// `smallSplitter` it dies without splitting: that is how the small slimes end.
class Enemy : public gf::Component {
public:
  // What every frame reads comes first, close together; the splitter last.
  /// Horizontal reach of its sight, units; the vertical distance does not count.
  float sightRange = 10;
  /// Sliding speed, units per second.
  float speed = 0;
  /// The object tagged "Player", looked up on the first frame.
  gf::Ref<gf::Transform> player;
  /// The health to watch.
  gf::Ref<::enemy> enemy;

private:
  EnemyWatch m_enemy;

public:
  /// The small slime spawned twice on death; none for a slime that does not split.
  gf::TemplateRef smallSplitter;

  static void describe(gf::Schema<Enemy>& s);

  void onStart() override;
  /// Slides (writing the position; y and z stay), then splits when dead: a small slime 1.4
  /// units to each side and 2 above, with the slime's rotation, and the slime's object is
  /// destroyed at the end of the frame.
  void onUpdate() override;

private:
  void split();
};
