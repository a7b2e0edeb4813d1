#pragma once

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_settings.hpp"

namespace gf {

/// Steps the physics world of each scene and holds the engine-wide physics settings: gravity,
/// the layer collision matrix and whether queries hit triggers. Install it with
/// `installPhysicsModule`.
class PhysicsModule : public EngineModule {
public:
  /// Reads the "physics" section of the engine's project (see `PhysicsSettings::fromProject`);
  /// throws `LoadError` for a bad section.
  explicit PhysicsModule(Engine& engine);

  /// Once per physics step of `scene`, after its `onFixedStep` hooks: transforms to bodies,
  /// the Box2D step of `Time::fixedDeltaTime()`, bodies back to transforms, contact callbacks.
  void physicsStep(Scene& scene) override;

  const std::shared_ptr<PhysicsSettings>& settings() const { return m_settings; }

  /// Stops layers `a` and `b` from colliding (`ignore` true) or lets them collide again, for
  /// every object on them. Contacts between them that exist now end at the next step; new
  /// ones are found then. Layers outside 0..31 are refused with a logged error.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const { return m_settings->matrix.collides(a, b); }

  /// Whether queries find trigger colliders (true by default).
  void setQueriesHitTriggers(bool hit) { m_settings->queriesHitTriggers = hit; }
  bool queriesHitTriggers() const { return m_settings->queriesHitTriggers; }

  Vec2 gravity() const { return m_settings->gravity; }
  /// Sets the gravity (units/s²) of every scene's world, now and for worlds created later.
  void setGravity(Vec2 gravity);

private:
  template <class Fn> void forEachWorld(Fn&& fn);

  Engine& m_engine;
  std::shared_ptr<PhysicsSettings> m_settings;
};

/// Adds the physics module to `engine` unless it has one. Throws `LoadError` when the project's
/// "physics" section is bad.
void installPhysicsModule(Engine& engine);

} // namespace gf
