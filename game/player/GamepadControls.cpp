/*
 * Turns gamepad state into the calls and fields that drive the player. Each frame first compares
 * health for rumble, then lets everything go if there is no pad or a menu is open; otherwise it
 * steers, fires and passes on the button presses. The m_steering, m_flicked, m_dash and m_wing
 * flags record what the pad holds, so a release is sent once and only for that. Firing takes two
 * frames: fire sets an aim, and the next steer puts it back to rest.
 */
#include "game/player/GamepadControls.hpp"

#include <cmath>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/focus_module.hpp"
#include "game/enemies/enemy.hpp"
#include "game/menu/startMenu.hpp"
#include "game/player/dashMove.hpp"
#include "game/player/meleeAttack.hpp"
#include "game/player/player.hpp"
#include "game/touch/mobileJoystickNew.hpp"

namespace {

// Rumble strengths (low motor, high motor) and lengths in seconds.
constexpr float kHitLow = 0.4f, kHitHigh = 0.6f, kHitSeconds = 0.2f;
constexpr float kDeathLow = 1.0f, kDeathHigh = 1.0f, kDeathSeconds = 0.6f;
constexpr float kBossLow = 0.7f, kBossHigh = 0.3f, kBossSeconds = 0.15f;

// A missing boss, or one without an enemy, counts as 0 health.
float bossHealth(const gf::Ref<gf::SceneObject>& boss) {
  const enemy* e = boss ? boss->getComponent<enemy>() : nullptr;
  return e ? e->currentHealth : 0;
}

} // namespace

void GamepadControls::describe(gf::Schema<GamepadControls>& s) {
  s.field("player", &GamepadControls::player)
      .field("joystick", &GamepadControls::joystick)
      .field("menu", &GamepadControls::menu)
      .field("bosses", &GamepadControls::bosses)
      .field("deadZone", &GamepadControls::deadZone);
}

void GamepadControls::onUpdate() {
  // Runs even without a pad, so damage taken meanwhile is already recorded and causes no rumble
  // when a pad returns.
  rumbleOnHits();
  const gf::Input& in = engine().input();
  if (in.gamepads().empty()) return releaseAll();
  // Checked before the menu test, so Start can also resume while a menu is open.
  if (in.getGamepadButtonDown("start")) pause();
  const gf::FocusModule* focus = gf::FocusModule::of(engine());
  if (focus && focus->menuOpen()) return releaseAll();

  gf::Vec2 stick{in.getGamepadAxis("leftx"), in.getGamepadAxis("lefty")};
  // The d-pad overrides the stick on its axis; up and right together give (1, 1), shortened below
  // to about (0.71, 0.71).
  if (in.getGamepadButton("dpleft")) stick.x = -1;
  if (in.getGamepadButton("dpright")) stick.x = 1;
  if (in.getGamepadButton("dpdown")) stick.y = -1;
  if (in.getGamepadButton("dpup")) stick.y = 1;
  if (stick.lengthSquared() > 1) stick = stick.normalized();
  steer(stick);
  // Comes after steer, which would otherwise clear the flick in the same frame; steer has also
  // updated the facing.
  if (in.getGamepadButtonDown("b")) fire(stick);

  if (in.getGamepadButtonDown("a")) player->Jump();
  if (in.getGamepadButtonDown("x") && player->ma) player->ma->attack();
  hold(m_dash, in.getGamepadButton("rightshoulder"), &GamepadControls::dash);
  hold(m_wing, in.getGamepadButton("leftshoulder"), &GamepadControls::wing);
}

void GamepadControls::steer(gf::Vec2 stick) {
  const bool flicked = std::exchange(m_flicked, false);
  if (stick.length() <= deadZone) {
    if (m_steering) player->direction = 0;
    if (m_steering || flicked) setAim({});
    m_steering = false;
    return;
  }
  m_steering = true;
  // After a fire flick the aim rests for one frame, which is when the gun fires.
  setAim(flicked ? gf::Vec2{} : stick);
  // Sideways is tested on its own: a stick at (0.1, 0.9) aims upward without walking, and dir
  // keeps its last side.
  const float side = std::abs(stick.x) > deadZone ? std::copysign(1.0f, stick.x) : 0.0f;
  player->direction = side;
  if (side != 0) player->dir = side < 0 ? 1 : 0;
}

void GamepadControls::fire(gf::Vec2 stick) {
  // The gun arms on an upward aim and fires when the aim comes back to rest.
  const float forward = player->dir == 1 ? -1.0f : 1.0f;
  // Without a raised stick the aim is the diagonal on the facing side, about (0.71, 0.71) to the
  // right.
  setAim(m_steering && stick.y > 0 ? stick : gf::Vec2{forward, 1}.normalized());
  m_flicked = true;
}

void GamepadControls::setAim(gf::Vec2 aim) {
  if (joystick) joystick->joystickPosition = aim;
}

void GamepadControls::hold(bool& held, bool down, void (GamepadControls::*press)(bool)) {
  // Acts on changes alone, so holding a shoulder button sends one press and one release.
  if (held == down) return;
  held = down;
  (this->*press)(down);
}

void GamepadControls::wing(bool down) {
  if (down)
    player->OnclickWing();
  else
    player->OnWingButtonrelease();
}

void GamepadControls::dash(bool down) {
  if (!player->dm) return;
  if (down)
    player->dm->OnDashButtonPressed();
  else
    player->dm->OnDashButtonrelease();
}

void GamepadControls::pause() {
  if (!menu) return;
  // If time is stopped without the pause menu showing, Start does nothing.
  if (menu->pauseMenu && menu->pauseMenu->activeSelf())
    menu->Resume();
  else if (engine().time().timeScale() != 0)
    menu->PauseGame();
}

void GamepadControls::releaseAll() {
  // Each control lets go only if the pad holds it, so touch and keys are left alone.
  if (m_steering) player->direction = 0;
  if (m_steering || m_flicked) setAim({});
  m_steering = m_flicked = false;
  hold(m_dash, false, &GamepadControls::dash);
  hold(m_wing, false, &GamepadControls::wing);
}

void GamepadControls::rumbleOnHits() {
  gf::Input& in = engine().input();
  const float health = player->currentHealth;
  if (!m_watching) {
    // The first frame: every first-frame hook has run, so the health read from the store is in.
    m_watching = true;
    m_health = health;
    for (const auto& b : bosses)
      m_bossHealth.push_back(bossHealth(b));
    return;
  }
  if (health < m_health) {
    if (health <= 0)
      in.rumble(gf::Input::kAnyGamepad, kDeathLow, kDeathHigh, kDeathSeconds);
    else
      in.rumble(gf::Input::kAnyGamepad, kHitLow, kHitHigh, kHitSeconds);
  }
  m_health = health;
  // m_bossHealth was sized on the first frame, so bosses added later are not watched.
  for (std::size_t i = 0; i < bosses.size() && i < m_bossHealth.size(); ++i) {
    const float h = bossHealth(bosses[i]);
    if (h < m_bossHealth[i]) in.rumble(gf::Input::kAnyGamepad, kBossLow, kBossHigh, kBossSeconds);
    m_bossHealth[i] = h;
  }
}

GF_REGISTER_COMPONENT(GamepadControls)
