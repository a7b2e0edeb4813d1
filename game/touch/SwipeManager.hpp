#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

/// Turns a press-drag-release of the first finger, or of the left mouse button, into one-frame
/// flags: a tap when the press begins, a swipe in one of four directions once the press has
/// moved more than `kSwipeDistance` pixels from where it began, and the end of the press.
///
/// The flags are static, shared by every instance, so any component reads them without a
/// reference. Each frame the detector clears them before setting this frame's: a reader that
/// runs after the detector sees a flag in the frame it is set, one that runs before it sees it
/// in the next frame.
class SwipeManager : public gf::Component {
public:
  /// Screen pixels a press must move from its start to count as a swipe (strictly more).
  static constexpr float kSwipeDistance = 50;

  /// A press began this frame.
  static inline bool tap = false;
  /// A swipe in that direction was recognised this frame.
  static inline bool swipeLeft = false;
  static inline bool swipeRight = false;
  static inline bool swipeUp = false;
  static inline bool swipeDown = false;
  /// The press ended this frame.
  static inline bool swipeEnded = false;
  /// A press is in progress (until it ends or makes a swipe).
  bool isDraging = false;
  /// Screen position, in pixels, where the press began.
  gf::Vec2 startTouch;
  /// Current offset of the press from `startTouch`, pixels; zero when not dragging.
  gf::Vec2 swipeDelta;
  /// Never written.
  static inline bool isSwipeDetected = false;

  static void describe(gf::Schema<SwipeManager>& s);

  void onUpdate() override;

  /// Ends the press: no longer dragging, `startTouch` back to (0, 0). A swipe calls it, so one
  /// press makes at most one swipe.
  void Reset();

private:
  static void clearFlags();
  void readMouse();
  void readFirstTouch();
  void measureDrag();
  void recogniseSwipe();
  void beginPress(gf::Vec2 at);
};
