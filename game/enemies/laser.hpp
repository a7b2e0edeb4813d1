#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

/// A stationary shooter that fires a burst of five shots, one per frame, every `time` seconds,
/// shaking the camera at each burst.
class laser : public gf::Component {
public:
  /// The shot fired.
  gf::TemplateRef shot;
  /// Muzzle point.
  gf::Ref<gf::Transform> shotPos;
  /// Played at each burst.
  gf::ShakePreset lasershake;
  /// Scaled seconds between bursts. Shorter than five frames, bursts overlap.
  float time = 4;

  static void describe(gf::Schema<laser>& s);

  /// Counts scaled time and starts a burst once more than `time` has passed.
  void onUpdate() override;

private:
  /// Five shots, each followed by a 0.0015 s wait (so one per frame).
  gf::Routine burst();
  /// Spawns `shot` at `shotPos` with no rotation.
  void shoot();

  /// Scaled seconds since the last burst.
  float timer = 0;
};
