#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class mobileJoystickNew;
class player;
class startMenu;

/// Plays the character with a gamepad through the operations the screen controls and keys use.
/// The left stick or the d-pad steers (`direction` and the facing `dir`, outside `deadZone`)
/// and aims: it writes the on-screen joystick's `joystickPosition`, which the bash and the gun
/// read, and sets it back to rest once when let go, so a finger on the screen joystick is not
/// overwritten. South jumps, west strikes, the right shoulder holds the dash button, the left
/// shoulder holds the wing button, east fires the gun (a flick of the aim up and forward, or
/// along the stick when it points up), Start pauses and resumes. While a menu takes the pad
/// (see `gf::FocusModule`), and when the pad is pulled out, everything held is let go.
/// The pad rumbles when the character is hit, when it dies and when one of `bosses` is hit
/// (none when the pad has no motors).
class GamepadControls : public gf::Component {
public:
  gf::Ref<::player> player;
  /// The on-screen joystick whose aim the pad writes.
  gf::Ref<mobileJoystickNew> joystick;
  /// Pauses and resumes (the level's pause menu).
  gf::Ref<startMenu> menu;
  /// Enemies whose hits make the pad rumble, each an object with an `enemy`.
  std::vector<gf::Ref<gf::SceneObject>> bosses;
  /// Stick deflection below which it counts as at rest.
  float deadZone = 0.25f;

  static void describe(gf::Schema<GamepadControls>& s);

  void onUpdate() override;

private:
  void steer(gf::Vec2 stick);
  void fire(gf::Vec2 stick);
  void hold(bool& held, bool down, void (GamepadControls::*press)(bool));
  void wing(bool down);
  void dash(bool down);
  void pause();
  void releaseAll();
  void rumbleOnHits();
  void setAim(gf::Vec2 aim);

  bool m_steering = false;
  bool m_flicked = false; // the fire flick is to be set back to rest
  bool m_wing = false;
  bool m_dash = false;
  bool m_watching = false;
  float m_health = 0;
  std::vector<float> m_bossHealth;
};
