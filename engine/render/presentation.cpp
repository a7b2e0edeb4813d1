/*
 * Wires the UI, focus and render modules into an engine and gives two of them access to physics
 * through callbacks: one finds the object under a world point, the other collects collider
 * outlines for the debug overlay.
 */
#include "engine/render/presentation.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_geometry.hpp"
#include "engine/ui/focus_module.hpp"
#include "engine/ui/ui_module.hpp"

namespace gf {
namespace {

// The active scene is asked first, so its collider wins over one of the persistent scene at the
// same point. Null means that neither scene has a hit.
SceneObject* colliderUnder(Engine& engine, Vec2 world) {
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    if (PhysicsWorld* physics = scene->findSystem<PhysicsWorld>())
      if (Collider* c = physics->colliderAt(world)) return &c->object();
  return nullptr;
}

void colliderOutlines(Engine& engine, std::vector<DebugShape>& out) {
  constexpr int kCircleSegments = 20;
  for (const Collider* c : engine.findObjectsOfType<Collider>()) {
    if (!c->enabled()) continue;
    ShapeParts parts;
    c->shapeParts(Affine2::of(c->transform()), parts);
    for (int i = 0; i < parts.count; ++i) {
      const ShapePart& part = parts.parts[i];
      DebugShape shape{{}, c->isTrigger()};
      if (!part.circle) shape.points.assign(part.points.begin(), part.points.begin() + part.count);
      // A circle part holds its centre in points[0]; 20 points, 18 degrees apart, approximate it,
      // and the first is not repeated at the end.
      for (int k = 0; part.circle && k < kCircleSegments; ++k) {
        const float a = 6.2831853f * k / kCircleSegments;
        shape.points.push_back(part.points[0] + Vec2{std::cos(a), std::sin(a)} * part.radius);
      }
      out.push_back(std::move(shape));
    }
  }
}

} // namespace

RenderModule& installPresentation(Engine& engine, const PresentationOptions& options) {
  engine.addModule<UiModule>().setWorldPicker(colliderUnder);
  engine.addModule<FocusModule>();
  RenderModule& render = engine.addModule<RenderModule>(options);
  render.overlay().shapes = colliderOutlines;
  return render;
}

} // namespace gf
