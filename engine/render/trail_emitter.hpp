#pragma once

#include <deque>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// A fading ribbon behind a moving object. While `emitting`, the object's path is recorded; each
/// recorded point lives `time` seconds of scaled time, narrowing from `startWidth` to `endWidth`
/// and blending from `startColor` to `endColor` as it ages. Turning emission off lets the
/// ribbon fade away behind the object.
class TrailEmitter : public Component {
public:
  bool emitting = true;
  /// Seconds a point of the ribbon lives.
  float time = 0.3f;
  /// Widths in world units at the head and at the tail.
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  /// A new point is recorded once the object is this far (world units) from the last one.
  float minVertexDistance = 0.05f;
  int sortingOrder = 0;

  static void describe(Schema<TrailEmitter>& s);

  /// Forgets the recorded path.
  void Clear();
  /// Ages the points by `dt` scaled seconds and records the object's position (render module).
  void advance(float dt);

  /// One cross-section of the ribbon: its centre, half width and colour.
  struct Section {
    Vec2 position;
    float halfWidth;
    Color color;
  };
  /// The ribbon from the tail to the head (the object itself while emitting).
  std::vector<Section> sections() const;
  std::size_t pointCount() const { return m_points.size(); }

private:
  struct Point {
    Vec2 position;
    float age;
  };
  Section section(Vec2 position, float age) const;

  std::deque<Point> m_points; // oldest first
};

} // namespace gf
