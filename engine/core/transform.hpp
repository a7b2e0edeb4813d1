#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class SceneObject;

/// A 3x3 linear map plus a translation: the world placement of a transform.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // m[row][column]
  Vec3 t;

  static Affine compose(Vec3 position, Quat rotation, Vec3 scale);
  Affine operator*(const Affine& o) const;
  Vec3 apply(Vec3 p) const { return linear(p) + t; }
  Vec3 linear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  /// The inverse map; a singular map (a zero scale) inverts to the identity.
  Affine inverse() const;
  /// True when the map turns the x-y plane over (a mirror), as a negative scale or a
  /// half turn about y does.
  bool mirrorsPlane() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0; }
};

/// Hears of writes to a transform it watches (`Transform::setWatcher`), with the number it
/// gave: a service that keeps copies of many transforms can skip the ones not written since.
class TransformWatcher {
public:
  virtual void transformWritten(int slot) = 0;

protected:
  ~TransformWatcher() = default;
};

/// Position, rotation and scale of a scene object, relative to its parent, and its place in
/// the hierarchy. Every scene object has exactly one, owned by the object.
class Transform {
public:
  static constexpr const char* kRefKind = "transform";

  explicit Transform(SceneObject& owner) : m_object(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *m_object; }
  const Lifetime& lifetime() const;
  friend const Lifetime& lifetimeOf(const Transform& t) { return t.lifetime(); }

  Vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(Vec3 p) {
    m_localPosition = p;
    written();
  }
  Quat localRotation() const { return m_localRotation; }
  void setLocalRotation(Quat q) {
    m_localRotation = q.normalized();
    written();
  }
  Vec3 localScale() const { return m_localScale; }
  void setLocalScale(Vec3 s) {
    m_localScale = s;
    written();
  }
  Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) {
    m_localRotation = Quat::euler(degrees);
    written();
  }

  /// World placement, derived from the parents on every call.
  Affine worldMatrix() const;
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  /// World scale, ignoring the skew that rotated non-uniform parents can produce.
  Vec3 lossyScale() const;
  /// The object's own x and y axes in world space (unit length).
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().rotate({0, 1, 0}); }
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  /// Turns the object about the world z axis by `degrees`.
  void rotateZ(float degrees) { setRotation(Quat::axisAngle({0, 0, 1}, degrees) * rotation()); }

  Transform* parent() const { return m_parent; }
  /// Moves this transform under `parent` (nullptr: a root of the scene), as the last child.
  /// With `keepWorld` the world placement stays as it was.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* child(int index) const;
  /// Index among its siblings (roots: among the scene's roots).
  int siblingIndex() const;
  /// The topmost transform above this one (itself when it is a root).
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;
  /// A descendant reached through child names ("Arm/Hand"), or nullptr.
  Transform* find(std::string_view path) const;

  /// From now on `watcher` hears, with `slot`, of every write to this transform's local
  /// position, rotation, scale or parent, even of the value it had (nullptr: nobody). One
  /// watcher at a time. Writes to a parent are not told: only a root's world placement is
  /// known to stay as it was while nothing is heard.
  void setWatcher(TransformWatcher* watcher, int slot = -1) {
    m_watcher = watcher;
    m_watchSlot = slot;
  }
  TransformWatcher* watcher() const { return m_watcher; }

private:
  friend class SceneObject;
  friend class Scene;

  void written() {
    if (m_watcher) m_watcher->transformWritten(m_watchSlot);
  }

  // The placement first: it is what a frame reads, right after its object's flags.
  Transform* m_parent = nullptr;
  Vec3 m_localPosition;
  Quat m_localRotation;
  Vec3 m_localScale{1, 1, 1};
  SceneObject* m_object;
  TransformWatcher* m_watcher = nullptr;
  int m_watchSlot = -1;
  std::vector<Transform*> m_children;
};

} // namespace gf
