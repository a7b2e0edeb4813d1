#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

class SkelBoss;

/// Spits `frogSpit` beside the frog boss at random intervals, on the side the boss faces, for
/// as long as it exists, whatever the boss's state. The spawner is a child of the boss, so the
/// spits it makes (with its rotation) fly the way the boss faces.
class spitSpawn : public gf::Component {
public:
  /// The boss; spits start one unit beside it, at its height.
  gf::Ref<gf::SceneObject> frog;
  gf::TemplateRef frogSpit;
  /// Refreshed every frame: the first `SkelBoss` of the scene.
  gf::Ref<SkelBoss> fk;
  /// Bounds of the random interval between spits, scaled seconds.
  float minTime = 0;
  float maxTime = 0;
  /// Countdown to the next spit; a spit comes once it is at or below 1.
  float timer = 0;

  static void describe(gf::Schema<spitSpawn>& s);

  void onStart() override;
  void onUpdate() override;

private:
  /// A spit at (frog x + 1, frog y, 0) when `dirx`, else at x − 1, with this object's rotation.
  void spawnSpit(bool dirx);
};
