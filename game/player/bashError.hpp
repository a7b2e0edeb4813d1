#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Sits on a child trigger of a bashable object: once the character (tagged "Player") touches
/// the trigger, the parent is "Untagged" and cannot be bashed for the rest of the level.
class bashError : public gf::Component {
public:
  static void describe(gf::Schema<bashError>& s);

  /// Untags the parent object when `other` is tagged "Player"; other contacts are ignored. A
  /// trigger without a parent stops here (a missing reference).
  void onTriggerBegin(gf::Collider& other) override;
};
