/*
 * Turns local position, rotation and scale into world placement and back, and walks the transform
 * hierarchy. World values are not cached: each read climbs the parent chain, so its cost grows
 * with depth. World setters convert through the parent's current placement, store local values and
 * then tell the watcher. Parent links are changed through the scene, and the upward recursion ends
 * only because setParent refuses cycles.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace gf {

// Expects a unit quaternion. Scale multiplies the columns, so a point is scaled, then rotated,
// then moved: with x scale 2, a quarter turn about z and position (5,0,0), point (1,0,0) lands on
// (5,2,0).
Affine Affine::compose(Vec3 position, Quat q, Vec3 scale) {
  Affine a;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                         {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                         {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      a.m[i][j] = r[i][j] * s[j];
  a.t = position;
  return a;
}

// The right-hand map applies first, hence parent * local in worldMatrix.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  r.t = apply(o.t);
  return r;
}

Affine Affine::inverse() const {
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Affine r;
  // The determinant is a volume, so small uniform scales count as singular too: 0.00005 on each
  // axis gives about 1.25e-13.
  if (std::abs(det) < 1e-12f) return r;
  const float inv = 1.0f / det;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  // Undoes p' = M p + t, so the new translation is t taken through the inverted linear part and
  // negated.
  r.t = -r.linear(t);
  return r;
}

const Lifetime& Transform::lifetime() const { return m_object->lifetime(); }

Affine Transform::worldMatrix() const {
  const Affine local = Affine::compose(m_localPosition, m_localRotation, m_localScale);
  return m_parent ? m_parent->worldMatrix() * local : local;
}

Vec3 Transform::position() const {
  return m_parent ? m_parent->worldMatrix().apply(m_localPosition) : m_localPosition;
}

// Under a parent with a singular matrix the inverse is the identity, so the world point is stored
// as the local one.
void Transform::setPosition(Vec3 world) {
  m_localPosition = m_parent ? m_parent->worldMatrix().inverse().apply(world) : world;
  written();
}

Quat Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(Quat world) {
  m_localRotation = (m_parent ? m_parent->rotation().inverse() * world : world).normalized();
  written();
}

Vec3 Transform::lossyScale() const {
  return m_parent ? Vec3::scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == m_parent) return;
  // Refuse cycles: a transform cannot move under its own descendant.
  if (parent && (parent == this || parent->isChildOf(*this))) return;
  // Taken before reparenting, since m_parent is the new parent afterwards.
  const Affine world = worldMatrix();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  m_object->scene().reparent(*m_object, parent ? &parent->object() : nullptr);
  // Local values stay untouched here, so the object takes the same offset under its new parent.
  if (!keepWorld) return;
  m_localPosition = m_parent ? m_parent->worldMatrix().inverse().apply(world.t) : world.t;
  setRotation(worldRotation);
  const Vec3 ps = m_parent ? m_parent->lossyScale() : Vec3{1, 1, 1};
  // A zero parent scale cannot be divided out, so the world scale is kept as local; otherwise 6
  // under a parent of 2 becomes 3.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  written();
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[index];
}

int Transform::siblingIndex() const {
  const std::vector<Transform*>& siblings =
      m_parent ? m_parent->m_children : m_object->scene().rootTransforms();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

Transform& Transform::root() { return m_parent ? m_parent->root() : *this; }

// Strict: a transform is not its own child, so setParent tests for itself separately.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = m_parent; p; p = p->m_parent)
    if (p == &ancestor) return true;
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name wins without backtracking, even if only a later namesake holds
    // the rest of the path.
    for (const Transform* c : at->m_children)
      if (c->object().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // An empty remainder ends the walk, so "Arm/" finds the same child as "Arm", and an empty path
    // returns this transform.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

} // namespace gf
