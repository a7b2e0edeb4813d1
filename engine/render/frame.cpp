/*
 * Draws a frame in layers, where call order decides what covers what: background, world, collider
 * outlines, user interface, statistics. Sprites, trails and particles share one sorted list, so
 * any kind can cover another; View turns their positions from world units to pixels and tells
 * which of them can be skipped. Without a main camera the world is left out, but the interface is
 * still drawn.
 */
#include "engine/render/frame.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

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
  // With centre (2, 1), 100 pixels per unit and an 800 by 600 screen, world (3, 1) lands on (500,
  // 300). y still points up here; Painter turns it over.
  Vec2 operator()(Vec2 w) const { return (w - centre) * ppu + screen / 2; }
  /// True when the screen box `min`..`max` touches the view.
  bool sees(Vec2 min, Vec2 max) const {
    return max.x >= 0 && max.y >= 0 && min.x <= screen.x && min.y <= screen.y;
  }
  /// True when the screen points `p` have a corner inside the view or span it.
  bool sees(std::span<const Vec2> p) const {
    // Needs at least one point. The box around a turned shape is larger than the shape, so a near
    // miss may still be drawn, but nothing visible is dropped.
    Vec2 min = p[0], max = p[0];
    for (const Vec2& q : p) {
      min = {std::min(min.x, q.x), std::min(min.y, q.y)};
      max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
    return sees(min, max);
  }
};

enum class Kind { Sprite, Trail, Particles };

struct Item {
  int order;
  float z;
  // std::sort is not stable, so this number settles the order of items that are otherwise equal.
  std::size_t sequence;
  Kind kind;
  Component* component;
};

// Sprites are gathered before trails and trails before particles, so at equal order and z
// particles cover trails and trails cover sprites. The component pointers are borrowed, not owned.
std::vector<Item> worldItems(const Engine& engine) {
  std::vector<Item> items;
  auto add = [&](Component* c, int order, Kind kind) {
    if (c->enabled()) items.push_back({order, c->transform().position().z, items.size(), kind, c});
  };
  for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>())
    if (s->sprite && s->color.a > 0) add(s, s->sortingOrder, Kind::Sprite);
  for (TrailEmitter* t : engine.findObjectsOfType<TrailEmitter>())
    add(t, t->sortingOrder, Kind::Trail);
  for (ParticleEmitter* p : engine.findObjectsOfType<ParticleEmitter>())
    if (p->particleCount() > 0) add(p, p->sortingOrder, Kind::Particles);
  // Lower orders first; within one, farther (larger z) first; then as found.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  return items;
}

void drawSprite(const SpriteRenderer& s, const View& view, Painter& painter) {
  if (s.drawMode == DrawMode::Simple) { // the common case, without building pieces
    Vec2 corners[4];
    if (!s.worldCorners(corners)) return;
    for (Vec2& c : corners)
      c = view(c);
    if (!view.sees(corners)) return;
    // A flip swaps the ends of the texture range; Painter sees the reversed range and mirrors the
    // picture.
    const Vec2 uvMin{s.flipX ? 1.0f : 0.0f, s.flipY ? 1.0f : 0.0f};
    const Vec2 uvMax{s.flipX ? 0.0f : 1.0f, s.flipY ? 0.0f : 1.0f};
    return painter.quad(corners, s.color, s.sprite, uvMin, uvMax);
  }
  for (SpriteRenderer::Piece& p : s.worldPieces()) {
    for (Vec2& c : p.corners)
      c = view(c);
    if (view.sees(p.corners)) painter.quad(p.corners, s.color, s.sprite, p.uvMin, p.uvMax);
  }
}

void drawTrail(const TrailEmitter& t, const View& view, Painter& painter) {
  const std::vector<TrailEmitter::Section> sections = t.sections();
  if (sections.size() < 2) return;
  Vec2 min = sections[0].position, max = min;
  float reach = 0;
  for (const TrailEmitter::Section& s : sections) {
    min = {std::min(min.x, s.position.x), std::min(min.y, s.position.y)};
    max = {std::max(max.x, s.position.x), std::max(max.y, s.position.y)};
    // Corners lie up to a half width away from the centre line, so the widest one pads the box
    // before the visibility test.
    reach = std::max(reach, s.halfWidth);
  }
  const Vec2 pad{reach, reach};
  if (!view.sees(view(min - pad), view(max + pad))) return;
  std::vector<Painter::Vertex> tris;
  // Each pair of neighbours gives two triangles, so 4 sections make 18 vertices. The sides stand
  // at right angles to the pair's own direction: along (1, 0) gives side (0, 1).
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
    const Color color = e.colorOf(p);
    // Particles are not turned, so corners 0 and 2 are the exact lower and upper ends of the box.
    if (color.a <= 0 || !view.sees(corners[0], corners[2])) continue;
    painter.quad(corners, color, e.sprite);
  }
}

void drawOutlines(Engine& engine, const FrameOverlay& overlay, const View& view, Painter& painter) {
  // Calling an empty std::function throws, so a missing source ends here.
  if (!overlay.shapes) return;
  std::vector<DebugShape> shapes;
  overlay.shapes(engine, shapes);
  for (const DebugShape& s : shapes) {
    const Color c = s.trigger ? Color{1, 0.9f, 0.2f, 1} : Color{0.3f, 1, 0.4f, 1};
    // The remainder joins the last point to the first: with 4 points, i = 3 draws from point 3 to
    // point 0.
    for (std::size_t i = 0; i < s.points.size(); ++i)
      painter.line(view(s.points[i]), view(s.points[(i + 1) % s.points.size()]), c);
  }
}

void drawStats(Engine& engine, Painter& painter) {
  char line[96];
  const std::size_t objects =
      engine.activeScene().objectCount() + engine.persistentScene().objectCount();
  std::snprintf(line, sizeof line, "%.1f ms  %zu objects  %s",
                engine.time().unscaledDeltaTime() * 1000.0, objects,
                painter.rendererName().c_str());
  const Vec2 size = painter.size();
  // y grows upwards, so the strip from size.y - 30 to size.y lies along the top edge.
  painter.fillRect({0, size.y - 30}, {400, size.y}, {0, 0, 0, 0.6f});
  painter.text(line, 18, Color::white(), {8, size.y - 30}, {400, size.y - 4}, HAlign::Left,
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
      switch (item.kind) {
      case Kind::Sprite:
        drawSprite(*static_cast<SpriteRenderer*>(item.component), view, painter);
        break;
      case Kind::Trail:
        drawTrail(*static_cast<TrailEmitter*>(item.component), view, painter);
        break;
      case Kind::Particles:
        drawParticles(*static_cast<ParticleEmitter*>(item.component), view, painter);
        break;
      }
    }
    if (overlay.colliders) drawOutlines(engine, overlay, view, painter);
  }

  // 2. The user interface over it (world canvases shake with the world), then the numbers.
  const Vec2 worldShift = camera ? -shake * camera->pixelsPerUnit() : Vec2{};
  // View adds the shake to its centre, which moves the world the other way on screen, hence the
  // minus in worldShift: a shake of 0.1 at 100 pixels per unit gives -10 pixels.
  drawUi(collectUiElements(engine), worldShift, painter);
  if (overlay.stats) drawStats(engine, painter);
  // Must follow the last text of the frame, because it throws out cached texts not marked as used.
  painter.endFrame();
}

} // namespace gf
