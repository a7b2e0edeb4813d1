/*
 * Checks how Input turns queued events into the state a game reads: keys, axes, buttons, pads and
 * touches. push() queues an event and beginFrame() applies the queue, so a press and its release
 * can fall in one frame. The argument of beginFrame() is the frame's length, which sets how far an
 * eased axis moves. Pressed and released edges last one frame, while held state stays until a
 * release arrives.
 */
#include <gtest/gtest.h>

#include "engine/input/input.hpp"

namespace gf {
namespace {

InputEvent event(InputEvent::Kind kind, const char* name, bool down) {
  InputEvent e;
  e.kind = kind;
  e.key = name;
  e.down = down;
  return e;
}

InputEvent key(const char* name, bool down) { return event(InputEvent::Kind::Key, name, down); }

InputEvent mouse(bool down) { return event(InputEvent::Kind::MouseButton, "", down); }

InputEvent touch(int finger, bool down, Vec2 at = {}) {
  InputEvent e = event(InputEvent::Kind::Touch, "", down);
  // A touch carries its finger number in the button field, which ties later events to the same
  // touch.
  e.button = finger;
  e.position = at;
  return e;
}

InputEvent pad(InputEvent::Kind kind, int device, const char* name, bool down, float value = 0) {
  InputEvent e = event(kind, name, down);
  e.device = device;
  e.value = value;
  return e;
}

TEST(Input, KeysHaveHeldPressedAndReleasedEdges) {
  Input in;
  in.push(key("space", true));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKey("space"));
  EXPECT_TRUE(in.getKeyDown("space"));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKey("space"));
  EXPECT_FALSE(in.getKeyDown("space"));
  in.push(key("space", false));
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.getKey("space"));
  EXPECT_TRUE(in.getKeyUp("space"));
  // A tap inside one frame is both pressed and released in it.
  in.push(key("e", true));
  in.push(key("e", false));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyDown("e"));
  EXPECT_TRUE(in.getKeyUp("e"));
  EXPECT_FALSE(in.getKey("e"));
}

// A press a menu chose with reads as up to every reader until it is let go; the next press
// counts again. A key that is not held cannot be used.
TEST(Input, AKeyOrPadButtonTheInterfaceUsedReadsAsUpUntilReleased) {
  Input in;
  using K = InputEvent::Kind;
  in.push(pad(K::GamepadDevice, 3, "Pad", true));
  in.push(key("space", true));
  in.push(pad(K::GamepadButton, 3, "a", true));
  in.beginFrame(0.1f);
  in.useKey("space");
  in.useGamepadButton("a");
  // This key is up, so the call must leave nothing behind; the press of "e" further down still
  // counts.
  in.useKey("e");
  // The first pass reads the frame in which the press was used, the second a later frame with both
  // still held down.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_FALSE(in.getKey("space") || in.getKeyDown("space") || in.anyKey()) << frame;
    EXPECT_FALSE(in.getGamepadButton("a") || in.getGamepadButtonDown("a", 3)) << frame;
    in.beginFrame(0.1f);
  }
  in.push(key("space", false));
  in.push(pad(K::GamepadButton, 3, "a", false));
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.getKeyUp("space")) << "its release is the menu's too";
  EXPECT_FALSE(in.getGamepadButtonUp("a"));
  in.push(key("space", true));
  in.push(key("e", true));
  in.push(pad(K::GamepadButton, 3, "a", true));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyDown("space"));
  EXPECT_TRUE(in.getKeyDown("e"));
  EXPECT_TRUE(in.getGamepadButtonDown("a"));
}

TEST(Input, HorizontalEasesAtThreePerSecondAndSnapsThroughZero) {
  Input in;
  in.push(key("d", true));
  in.beginFrame(0.1f);
  // 0.1 s at 3 per second.
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.3f, 1e-5);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 1);
  for (int i = 0; i < 5; ++i)
    in.beginFrame(0.1f);
  // Another 0.5 s would add 1.5 to the 0.3, so the value is held at 1.
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1);
  in.push(key("d", false));
  in.push(key("left", true));
  in.beginFrame(0.1f);
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.3f, 1e-5); // from 0, not from 1
  in.push(key("left", false));
  in.beginFrame(0.05f);
  // With no key held the axis returns at the same rate: 0.05 s takes 0.15 off.
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.15f, 1e-5);
  in.beginFrame(0.1f);
  // The step of 0.3 is larger than the 0.15 left, and it stops at 0 instead of crossing to the
  // other side.
  EXPECT_EQ(in.getAxis("Horizontal"), 0);
  EXPECT_EQ(in.getAxis("Vertical"), 0);
}

TEST(Input, Fire1IsTheLeftMouseButtonOrLeftCtrl) {
  Input in;
  EXPECT_FALSE(in.mousePresent());
  in.push(mouse(true));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  EXPECT_TRUE(in.mousePresent());
  in.push(mouse(false));
  in.push(key("left ctrl", true));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getButton("Fire1"));
  // The mouse button went up in the frame in which left ctrl went down, so Fire1 is held and
  // released at once.
  EXPECT_TRUE(in.getButtonUp("Fire1")); // each source has its own edges
}

TEST(Input, GamepadsPlugInAndOutAndTheirLeftStickSteers) {
  Input in;
  using K = InputEvent::Kind;
  // Events are applied in the order pushed, so this one is dropped even though pad 4 arrives in
  // the same frame.
  in.push(pad(K::GamepadAxis, 4, "leftx", false, 1)); // a pad never plugged in: ignored
  in.push(pad(K::GamepadDevice, 4, "Pad A", true));
  in.push(pad(K::GamepadDevice, 9, "Pad B", true));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.gamepads(), (std::vector<int>{4, 9}));
  // Without a pad number the first pad in the list answers.
  EXPECT_EQ(in.getGamepadAxis("leftx"), 0);

  in.push(pad(K::GamepadAxis, 4, "leftx", false, -0.8f));
  in.push(pad(K::GamepadButton, 9, "a", true));
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.getGamepadAxis("leftx"), -0.8f);
  // The raw axis is a whole -1 for a stick at -0.8, and the eased one starts towards it by 0.3.
  EXPECT_EQ(in.getAxisRaw("Horizontal"), -1);
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.3f, 1e-5);
  EXPECT_TRUE(in.getGamepadButtonDown("a", 9));
  EXPECT_FALSE(in.getGamepadButton("a")); // the first pad has not pressed it

  // A stick pushed less than half way does not move the axis; keys win over the stick.
  in.push(pad(K::GamepadAxis, 4, "leftx", false, 0.4f));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
  in.push(pad(K::GamepadAxis, 4, "leftx", false, 1));
  in.push(key("a", true));
  in.beginFrame(0.1f);
  // The key pulls left while the stick is fully right.
  EXPECT_EQ(in.getAxisRaw("Horizontal"), -1);
  in.push(key("a", false));

  // Pulling out the first pad hands over to the next one; its d-pad steers too.
  in.push(pad(K::GamepadDevice, 4, "", false));
  in.push(pad(K::GamepadButton, 9, "dpright", true));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.gamepads(), (std::vector<int>{9}));
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 1);
  EXPECT_TRUE(in.getGamepadButton("a"));
  // Pad 9 pressed "a" several frames ago, so becoming the first pad shows it as held without a new
  // press.
  EXPECT_FALSE(in.getGamepadButtonDown("a"));
}

TEST(Input, TouchesGoThroughTheirPhases) {
  Input in;
  in.push(touch(2, true, {10, 20}));
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  InputEvent move = touch(2, true, {15, 20});
  // A moving finger is also down; this flag is what tells a move from a new touch.
  move.moved = true;
  in.push(move);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  // From x 10 to x 15.
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{5, 0}));
  InputEvent cancel = touch(2, false);
  cancel.canceled = true;
  in.push(cancel);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Canceled);
  // The cancel event carries no position of its own, so the touch keeps its last one. It stays
  // listed for this frame and is gone in the next.
  EXPECT_EQ(in.touches()[0].position, (Vec2{15, 20}));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touchCount(), 0);
}

} // namespace
} // namespace gf
