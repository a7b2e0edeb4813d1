#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"

namespace gf {

class Component;

/// The game clock of one engine. Read by components through `Component::time()`.
class Time {
public:
  /// Scaled time of this frame in seconds; the physics step length inside physics-step hooks.
  float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
  /// Time of this frame in seconds, ignoring the time scale.
  float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  /// Scaled game clock at the start of this frame, in seconds.
  double time() const { return m_time; }
  /// Unscaled clock at the start of this frame, in seconds.
  double realTime() const { return m_realTime; }
  /// The global time scale: 0 stops physics steps and scaled waits; frames go on. Reads 0 while
  /// the clock is held, whatever was set.
  float timeScale() const { return held() ? 0 : m_timeScale; }
  /// Sets the scale that applies when no hold is on, clamped to [0, kMaxTimeScale]; not a
  /// number counts as 0.
  void setTimeScale(float scale) { m_timeScale = scale > 0 ? std::min(scale, kMaxTimeScale) : 0; }

  /// Holds the clock still for `owner` (a pause menu, say) until `release(owner)` or until the
  /// owner is destroyed. A step that sets time running with `setTimeScale` then cannot run it
  /// while the hold lasts: time runs again when the last hold goes. Holding twice is one hold.
  void hold(const Component& owner);
  void release(const Component& owner);
  /// True while any live owner holds the clock.
  bool held() const;
  /// Length of one physics step in seconds (default 0.02).
  float fixedDeltaTime() const { return m_fixedDeltaTime; }
  /// Clamped to [kMinFixedDeltaTime, kMaxFixedDeltaTime]; callers that take the length from
  /// a user refuse values outside it instead.
  void setFixedDeltaTime(float seconds) {
    m_fixedDeltaTime =
        seconds > kMinFixedDeltaTime ? std::min(seconds, kMaxFixedDeltaTime) : kMinFixedDeltaTime;
  }
  /// Frames begun since the engine started; 0 during the first frame.
  std::int64_t frameCount() const { return m_frameCount; }
  bool inFixedStep() const { return m_inFixedStep; }

  /// Longest real frame that the loop accepts; longer frames are clamped to it.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  /// Fastest game time: a hundred times real time.
  static constexpr float kMaxTimeScale = 100.0f;
  /// Shortest and longest physics step.
  static constexpr float kMinFixedDeltaTime = 1e-4f;
  static constexpr float kMaxFixedDeltaTime = 0.1f;
  /// Most physics steps in one frame. Time owed beyond them is dropped, so a slow frame cannot
  /// make the next one slower still.
  static constexpr int kMaxStepsPerFrame = 200;

private:
  friend class Engine;

  float m_deltaTime = 0;
  float m_unscaledDeltaTime = 0;
  double m_time = 0;
  double m_realTime = 0;
  float m_timeScale = 1;
  float m_fixedDeltaTime = 0.02f;
  std::int64_t m_frameCount = -1;
  bool m_inFixedStep = false;
  double m_fixedAccumulator = 0;
  std::vector<Ref<const Component>> m_holds;
};

} // namespace gf
