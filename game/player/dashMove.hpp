#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/render/camera_shake.hpp"

namespace gf {
class AudioSource;
class RigidBody;
class TrailEmitter;
} // namespace gf

class player;

/// The dash: while unlocked (`gotDash` of the character), the key "e" or the on-screen dash
/// button starts a dash of `startDashTime` seconds that pushes the character horizontally at
/// `dashSpeed` the way it faces, for as long as the key or button stays held, with a trail, a
/// shake and a sound. `cooldownTime` seconds after it ends the next may start. Sits on the
/// character's object, beside its body.
class dashMove : public gf::Component {
public:
  gf::Ref<gf::RigidBody> rb;
  /// Horizontal dash speed, units per second.
  float dashSpeed = 0;
  /// Dash time left, seconds.
  float dashTime = 0;
  /// Length of one dash, seconds.
  float startDashTime = 0;
  /// The character's `dir`, copied at every step.
  int direction = 0;
  gf::Ref<::player> fk;
  /// 1 while a dash runs.
  int is_dash = 0;
  gf::TemplateRef dashEffect;
  int tailDir = 0;
  gf::Ref<gf::TrailEmitter> tr;
  gf::Ref<::player> player;
  /// Played at every push.
  gf::ShakePreset dashShake;
  bool isSwipeLeft = false;
  bool isSwipeRight = false;
  /// Played once per dash.
  gf::Ref<gf::AudioSource> dashAudio;
  bool hasPlayedDashSound = false;
  /// 1 while the on-screen dash button is held; set only by a press while the dash is ready.
  int dashpressed = 0;
  /// Seconds from the end of a dash until the next may start.
  float cooldownTime = 2;
  /// Scaled game time from which a dash may start.
  float nextDashTime = 0;
  /// The dash is ready (drives `dashIcon`).
  bool icon = false;

  static void describe(gf::Schema<dashMove>& s);

  void onStart() override;
  void onUpdate() override { dashStep(); }
  bool wantsPointerEvents() const override { return true; }
  void onPointerDown(const gf::PointerEvent&) override { OnDashButtonPressed(); }
  void onPointerUp(const gf::PointerEvent&) override { OnDashButtonrelease(); }

  /// The dash button went down: when the dash is ready, logs "pressed", holds the button
  /// (`dashpressed` 1) and runs the dash step at once. Ignored during the cooldown.
  void OnDashButtonPressed();
  /// The dash button came up: logs "shaka" and lets the button go (`dashpressed` 0).
  void OnDashButtonrelease();
  /// Lights the trail for `dashTime` scaled seconds (its value now), then darkens it.
  gf::Routine DashEffect();

private:
  /// Once per frame and from an accepted button press.
  void dashStep();
  void runDash();
  void push(float sign);
  void endDash();
  bool ready() const;
};
