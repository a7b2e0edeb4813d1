#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// A teleporter: a trigger zone tagged "TP" with a destination marker. The character's
/// `playerTP` does the moving.
class teleporter : public gf::Component {
public:
  static void describe(gf::Schema<teleporter>& s);

  /// The destination marker; only its position is read, each time the teleporter is used.
  gf::Ref<gf::Transform> GetDestination() const { return destination; }

private:
  gf::Ref<gf::Transform> destination;
};
