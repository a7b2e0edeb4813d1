#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class player;

/// An updraft on a trigger zone: while the character "Player1" is inside, a glide rises at 8
/// units per second; leaving any wind zone sets the glide back to sinking at 3.
class windZone : public gf::Component {
public:
  /// The character whose glide speed the zone changes.
  gf::Ref<::player> player;

  static void describe(gf::Schema<windZone>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;
};
