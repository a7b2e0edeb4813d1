/*
 * Runs a small per-frame pipeline: clear the shared flags, read the mouse, read the first touch,
 * measure the drag, then look for a swipe. isDraging and startTouch carry a press from frame to
 * frame, while the flags last only until the next update.
 */
#include "game/touch/SwipeManager.hpp"

#include <cmath>

#include "engine/input/input.hpp"

namespace {
constexpr int kPrimaryButton = 0;
}

void SwipeManager::describe(gf::Schema<SwipeManager>& s) {
  s.field("isDraging", &SwipeManager::isDraging)
      .field("startTouch", &SwipeManager::startTouch)
      .field("swipeDelta", &SwipeManager::swipeDelta);
  s.method("Reset", &SwipeManager::Reset);
}

void SwipeManager::onUpdate() {
  clearFlags();
  readMouse();
  // Read after the mouse, so when both begin a press in one frame the touch position becomes the
  // start.
  readFirstTouch();
  measureDrag();
  recogniseSwipe();
}

void SwipeManager::Reset() {
  isDraging = false;
  startTouch = {0, 0};
}

void SwipeManager::clearFlags() {
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = swipeEnded = false;
}

void SwipeManager::beginPress(gf::Vec2 at) {
  tap = true;
  isDraging = true;
  startTouch = at;
  swipeEnded = false;
}

void SwipeManager::readMouse() {
  if (input().getMouseButtonDown(kPrimaryButton)) {
    beginPress(input().mousePosition());
  } else if (input().getMouseButtonUp(kPrimaryButton)) {
    Reset();
    swipeEnded = true;
  }
}

void SwipeManager::readFirstTouch() {
  // Only the first finger counts; the others may steer the joystick or press buttons.
  if (input().touchCount() == 0) return;
  const gf::Touch& first = input().touches().front();
  if (first.phase == gf::TouchPhase::Began) {
    beginPress(first.position);
  } else if (first.phase == gf::TouchPhase::Ended || first.phase == gf::TouchPhase::Canceled) {
    // Clearing the drag before measureDrag runs leaves a zero offset in the release frame, so a
    // release makes no swipe.
    Reset();
    swipeEnded = true;
  }
}

void SwipeManager::measureDrag() {
  swipeDelta = {0, 0};
  if (!isDraging) return;
  if (input().touchCount() > 0)
    swipeDelta = input().touches().front().position - startTouch;
  else if (input().getMouseButton(kPrimaryButton))
    swipeDelta = input().mousePosition() - startTouch;
}

void SwipeManager::recogniseSwipe() {
  // A press from (100, 100) to (160, 120) has the offset (60, 20), about 63 pixels long; x
  // outweighs y, so it is a right swipe.
  if (swipeDelta.length() <= kSwipeDistance) return;
  // A diagonal with equal sides counts as vertical.
  if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y)) {
    (swipeDelta.x < 0 ? swipeLeft : swipeRight) = true;
  } else {
    (swipeDelta.y < 0 ? swipeDown : swipeUp) = true;
  }
  // Movement after this is ignored until a new press begins.
  Reset();
}

GF_REGISTER_COMPONENT(SwipeManager)
