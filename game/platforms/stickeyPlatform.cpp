/*
 * Makes the player a child of the platform on trigger entry and a root again on exit, then starts
 * a routine that turns it upright over the following frames.
 */
#include "game/platforms/stickeyPlatform.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"

namespace {

/// Normalised linear interpolation from `a` to `b` at `t` (0..1), along the shorter arc.
gf::Quat nlerp(gf::Quat a, gf::Quat b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negation are the same rotation, so on a negative dot b is flipped to give
  // the shorter way.
  const float s = dot < 0 ? -1.0f : 1.0f;
  return gf::Quat{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                  a.w + (s * b.w - a.w) * t}
      .normalized();
}

bool isPlayer(const gf::Collider& c) { return c.object().name() == stickeyPlatform::kPlayerName; }

} // namespace

void stickeyPlatform::describe(gf::Schema<stickeyPlatform>&) {}

void stickeyPlatform::onTriggerBegin(gf::Collider& other) {
  if (!isPlayer(other)) return;
  other.object().transform().setParent(&transform(), true);
}

void stickeyPlatform::onTriggerEnd(gf::Collider& other) {
  if (!isPlayer(other)) return;
  gf::Transform& carried = other.object().transform();
  carried.setParent(nullptr, true);
  startRoutine(ResetRotation(carried));
}

gf::Routine stickeyPlatform::ResetRotation(gf::Ref<gf::Transform> playerTransform) {
  // Read after the parent was cleared, so local rotation is also world rotation and the identity
  // means upright.
  const gf::Quat start = playerTransform->localRotation();
  float elapsed = 0;
  const float duration = kStraightenSeconds;
  while (elapsed < duration) {
    playerTransform->setLocalRotation(
        nlerp(start, gf::Quat{}, std::clamp(elapsed / duration, 0.0f, 1.0f)));
    elapsed += time().deltaTime();
    co_await gf::nextFrame();
  }
  // The loop's last step falls short of 1, so this lands exactly on no rotation.
  playerTransform->setLocalRotation(gf::Quat{});
}

GF_REGISTER_COMPONENT(stickeyPlatform)
