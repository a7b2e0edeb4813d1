#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/bound_call.hpp"

namespace gf {
class AudioSource;
}

/// A zone (a trigger collider on its object) that plays a sound on every entry and exit and
/// fires authored calls on qualifying ones: objects tagged `collisionTag` (any object when it
/// is empty), once per zone in one-shot mode.
class TriggerZone : public gf::Component {
public:
  /// Each event fires at most once in the life of the zone.
  bool oneShot = false;
  /// When not empty, only objects with this tag fire the events.
  std::string collisionTag;
  /// Called in order on a qualifying entry / exit.
  std::vector<gf::BoundCall> onTriggerEnter;
  std::vector<gf::BoundCall> onTriggerExit;
  /// True after any object entered, false after any object left.
  bool entered = false;
  /// Played on every entry / exit, whatever the tag.
  gf::Ref<gf::AudioSource> enter;
  gf::Ref<gf::AudioSource> exit;

  static void describe(gf::Schema<TriggerZone>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;

private:
  /// Fires `calls` unless `spent`, or the other object lacks the tag; one-shot mode spends it.
  void fire(const gf::Collider& other, const std::vector<gf::BoundCall>& calls, bool& spent);

  bool alreadyEntered = false;
  bool alreadyExited = false;
};
