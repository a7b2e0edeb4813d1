#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class AnimationController;
class AudioSource;
} // namespace gf
class buletCountScript;
class mobileJoystickNew;
class player;

/// The gun, aimed and fired with the on-screen joystick. It follows the character; an upward
/// push arms it, any deflection then turns it, and letting go fires one bullet from the stock
/// `bcs`, followed by a cooldown. It does not aim while a bashable object is in reach.
class weaponScript : public gf::Component {
public:
  /// Degrees added to the joystick's angle when turning the gun.
  float offset = 50;
  /// The bullet fired.
  gf::TemplateRef projectile;
  /// Where bullets appear.
  gf::Ref<gf::Transform> shotpoint;
  /// Cooldown left, seconds of scaled time.
  float timeBtwShots = 0;
  /// Cooldown after each shot, seconds.
  float startTimeBtwShots = 0;
  /// 1 while the gun is aimed; any other value is not aiming.
  int isAiming = 0;
  /// The first `player` of the scene (first frame).
  gf::Ref<::player> player;
  /// The gun's own animation controller (first frame); its bool "aim" shows the aim.
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<buletCountScript> bcs;
  gf::AudioClipHandle aimsound;
  /// Played once per shot on `audioSource`.
  gf::AudioClipHandle shootSound;
  /// The gun's own audio source (first frame).
  gf::Ref<gf::AudioSource> audioSource;
  /// Arming latch: the joystick was pushed upward since the last shot.
  bool x = false;
  gf::Ref<mobileJoystickNew> joystick;

  static void describe(gf::Schema<weaponScript>& s);

  void onStart() override;
  /// Follows the character, aims, counts the cooldown down and fires on release.
  void onUpdate() override;

private:
  void aim();
  void fire();
};
