#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// Keeps a fallen platform's replacement waiting on an object of its own, since the platform is
/// gone before the replacement is due. Its object stands where the replacement will stand and
/// removes itself once the replacement is spawned.
class PlatformRespawn : public gf::Component {
public:
  /// The replacement; an empty template spawns nothing.
  gf::TemplateRef platformPrefab;

  static void describe(gf::Schema<PlatformRespawn>& s);

  /// Creates the waiting object in `scene` at `position` and `rotation` (world); `platformPrefab`
  /// is spawned there after `seconds` of scaled time.
  static void schedule(gf::Scene& scene, const gf::TemplateRef& platformPrefab, gf::Vec3 position,
                       gf::Quat rotation, float seconds);

private:
  gf::Routine Respawn(float seconds);
};
