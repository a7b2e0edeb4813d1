#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class AudioSource;
}

/// A shooter that fires one shot every 1.3 s while `chase` is set (by its `shotChase` zone).
/// The timer also runs while `chase` is clear, so the first shot after the player comes near
/// follows at once when the shooter has waited long enough.
class floatingShooter : public gf::Component {
public:
  /// The shot fired (a `shotScript`).
  gf::TemplateRef shot;
  /// Muzzle point.
  gf::Ref<gf::Transform> shotPos;
  /// Fire only while true.
  bool chase = false;

  static void describe(gf::Schema<floatingShooter>& s);

  void onUpdate() override;

private:
  /// Spawns `shot` at `shotPos` with no rotation and plays `floatingGunSound`.
  void shoot();

  /// Seconds since the last shot.
  float timer = 0;
  /// Played at each shot; set in scene files.
  gf::Ref<gf::AudioSource> floatingGunSound;
};
