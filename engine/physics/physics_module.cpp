/*
 * Owns the settings that the physics worlds share and passes changes on to worlds that already
 * exist. Worlds read the layer matrix through the shared settings, but Box2D keeps its own gravity
 * and its existing contacts, so those need a push.
 */
#include "engine/physics/physics_module.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"

namespace gf {

PhysicsModule::PhysicsModule(Engine& engine)
    : m_engine(engine), m_settings(std::make_shared<PhysicsSettings>(
                            PhysicsSettings::fromProject(engine.project()))) {}

void PhysicsModule::physicsStep(Scene& scene) {
  if (auto* world = scene.findSystem<PhysicsWorld>()) world->step(m_engine.time().fixedDeltaTime());
}

template <class Fn> void PhysicsModule::forEachWorld(Fn&& fn) {
  for (Scene* scene : {&m_engine.activeScene(), &m_engine.persistentScene()})
    if (auto* world = scene->findSystem<PhysicsWorld>()) fn(*world);
}

void PhysicsModule::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!CollisionMatrix::valid(a) || !CollisionMatrix::valid(b)) {
    Log::error("ignoreLayerCollision: layers must be 0..31, not " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  // Already as asked: with ignore true and a pair that does not collide, false != true returns
  // here and spares the refilter.
  if (m_settings->matrix.collides(a, b) != ignore) return;
  m_settings->matrix.set(a, b, !ignore);
  forEachWorld([&](PhysicsWorld& world) { world.refilterLayers(a, b); });
}

void PhysicsModule::setGravity(Vec2 gravity) {
  m_settings->gravity = gravity;
  forEachWorld([&](PhysicsWorld& world) { world.setGravity(gravity); });
}

void installPhysicsModule(Engine& engine) {
  if (!engine.module<PhysicsModule>()) engine.addModule<PhysicsModule>(engine);
}

} // namespace gf
