#include "engine/render/frame.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_emitter.hpp"
#include "engine/ui/ui_elements.hpp"

namespace gf {
namespace {

/// World units to screen pixels for this frame's view.
struct View {
  Vec2 centre;
  float ppu;
  Vec2 screen;
  Vec2 operator()(Vec2 w) const { return (w - centre) * ppu + screen / 2; }
};

struct Item {
  int order;
  float z;
  std::size_t sequence;
  Component* component;
};

std::vector<Item> worldItems(const Engine& engine) {
  std::vector<Item> items;
  auto add = [&](Component* c, int order) {
    if (c->enabled()) items.push_back({order, c->transform().position().z, items.size(), c});
  };
  for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>())
    add(s, s->sortingOrder);
  for (TrailEmitter* t : engine.findObjectsOfType<TrailEmitter>())
    add(t, t->sortingOrder);
  for (ParticleEmitter* p : engine.findObjectsOfType<ParticleEmitter>())
    add(p, p->sortingOrder);
  // Lower orders first; within one, farther (larger z) first; then as found.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  return items;
}

void drawSprite(const SpriteRenderer& s, const View& view, Painter& painter) {
  Vec2 corners[4];
  if (!s.worldCorners(corners)) return;
  for (Vec2& c : corners)
    c = view(c);
  const Vec2 uvMin{s.flipX ? 1.0f : 0.0f, s.flipY ? 1.0f : 0.0f};
  const Vec2 uvMax{s.flipX ? 0.0f : 1.0f, s.flipY ? 0.0f : 1.0f};
  painter.quad(corners, s.color, s.sprite, uvMin, uvMax);
}

void drawTrail(const TrailEmitter& t, const View& view, Painter& painter) {
  const std::vector<TrailEmitter::Section> sections = t.sections();
  std::vector<Painter::Vertex> tris;
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const TrailEmitter::Section& a = sections[i - 1];
    const TrailEmitter::Section& b = sections[i];
    const Vec2 along = (b.position - a.position).normalized();
    const Vec2 side{-along.y, along.x};
    const Painter::Vertex a0{view(a.position - side * a.halfWidth), a.color, {}};
    const Painter::Vertex a1{view(a.position + side * a.halfWidth), a.color, {}};
    const Painter::Vertex b0{view(b.position - side * b.halfWidth), b.color, {}};
    const Painter::Vertex b1{view(b.position + side * b.halfWidth), b.color, {}};
    tris.insert(tris.end(), {a0, b0, b1, a0, b1, a1});
  }
  painter.triangles(tris);
}

void drawParticles(const ParticleEmitter& e, const View& view, Painter& painter) {
  for (const ParticleEmitter::Particle& p : e.particles()) {
    const float h = e.sizeOf(p) / 2;
    const Vec2 corners[4] = {view(p.position + Vec2{-h, -h}), view(p.position + Vec2{h, -h}),
                             view(p.position + Vec2{h, h}), view(p.position + Vec2{-h, h})};
    painter.quad(corners, e.colorOf(p), e.sprite);
  }
}

void drawOutlines(Engine& engine, const FrameOverlay& overlay, const View& view, Painter& painter) {
  if (!overlay.shapes) return;
  std::vector<DebugShape> shapes;
  overlay.shapes(engine, shapes);
  for (const DebugShape& s : shapes) {
    const Color c = s.trigger ? Color{1, 0.9f, 0.2f, 1} : Color{0.3f, 1, 0.4f, 1};
    for (std::size_t i = 0; i < s.points.size(); ++i)
      painter.line(view(s.points[i]), view(s.points[(i + 1) % s.points.size()]), c);
  }
}

void drawStats(Engine& engine, Painter& painter) {
  char line[96];
  const std::size_t objects =
      engine.activeScene().objectCount() + engine.persistentScene().objectCount();
  std::snprintf(line, sizeof line, "%.1f ms  %zu objects",
                engine.time().unscaledDeltaTime() * 1000.0, objects);
  const Vec2 size = painter.size();
  painter.fillRect({0, size.y - 30}, {250, size.y}, {0, 0, 0, 0.6f});
  painter.text(line, 18, Color::white(), {8, size.y - 30}, {250, size.y - 4}, HAlign::Left,
               VAlign::Middle);
}

} // namespace

void drawFrame(Engine& engine, Painter& painter, const FrameOverlay& overlay) {
  // 1. The world, through the main camera and its shake.
  const Camera* camera = Camera::main(engine);
  painter.clear(camera ? camera->backgroundColor : Color::black());
  Vec2 shake;
  if (const CameraShaker* shaker = engine.activeScene().findSystem<CameraShaker>())
    shake = shaker->offset();
  if (camera) {
    const View view{camera->transform().position().xy() + shake, camera->pixelsPerUnit(),
                    painter.size()};
    for (const Item& item : worldItems(engine)) {
      if (auto* s = dynamic_cast<SpriteRenderer*>(item.component))
        drawSprite(*s, view, painter);
      else if (auto* t = dynamic_cast<TrailEmitter*>(item.component))
        drawTrail(*t, view, painter);
      else if (auto* p = dynamic_cast<ParticleEmitter*>(item.component))
        drawParticles(*p, view, painter);
    }
    if (overlay.colliders) drawOutlines(engine, overlay, view, painter);
  }

  // 2. The user interface over it (world canvases shake with the world), then the numbers.
  const Vec2 worldShift = camera ? -shake * camera->pixelsPerUnit() : Vec2{};
  drawUi(collectUiElements(engine), worldShift, painter);
  if (overlay.stats) drawStats(engine, painter);
  painter.endFrame();
}

} // namespace gf
