/*
 * Records an object's path as ageing points and turns them into cross-sections of a ribbon.
 * advance changes the list, and sections only reads it, blending width and colour by age.
 */
#include "engine/render/trail_emitter.hpp"

#include "engine/core/transform.hpp"

namespace gf {

void TrailEmitter::describe(Schema<TrailEmitter>& s) {
  s.field("emitting", &TrailEmitter::emitting);
  s.field("time", &TrailEmitter::time);
  s.field("startWidth", &TrailEmitter::startWidth);
  s.field("endWidth", &TrailEmitter::endWidth);
  s.field("startColor", &TrailEmitter::startColor);
  s.field("endColor", &TrailEmitter::endColor);
  s.field("minVertexDistance", &TrailEmitter::minVertexDistance);
  s.field("sortingOrder", &TrailEmitter::sortingOrder);
  s.method("Clear", &TrailEmitter::Clear);
}

void TrailEmitter::Clear() { m_points.clear(); }

void TrailEmitter::advance(float dt) {
  for (Point& p : m_points)
    p.age += dt;
  // Points join at the back with age 0 and all age alike, so the oldest is in front and the loop
  // can stop at the first one still alive.
  while (!m_points.empty() && m_points.front().age >= time)
    m_points.pop_front();
  if (!emitting) return;
  const Vec2 here = transform().position().xy();
  if (m_points.empty() || Vec2::distance(m_points.back().position, here) >= minVertexDistance)
    m_points.push_back({here, 0});
}

TrailEmitter::Section TrailEmitter::section(Vec2 position, float age) const {
  // With age 0.15 and time 0.3, t is 0.5, so widths 0.3 to 0 give a half width of 0.075.
  const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  return {position, 0.5f * gf::lerp(startWidth, endWidth, t), Color::lerp(startColor, endColor, t)};
}

std::vector<TrailEmitter::Section> TrailEmitter::sections() const {
  std::vector<Section> out;
  for (const Point& p : m_points)
    out.push_back(section(p.position, p.age));
  const Vec2 here = transform().position().xy();
  // The last recorded point can lag behind the object, so the head is added at its present
  // position.
  if (emitting && (m_points.empty() || m_points.back().position != here))
    out.push_back(section(here, 0));
  return out;
}

GF_REGISTER_COMPONENT(TrailEmitter)

} // namespace gf
