#pragma once

#include <vector>

namespace gf {

/// One request to shake a pad: the strength of its low- and high-frequency motors (0..1) for
/// `seconds`.
struct RumbleCall {
  int pad = 0;
  float low = 0;
  float high = 0;
  float seconds = 0;
};

/// Where rumble requests go: the window's game controllers, or a list kept for headless runs.
class RumbleMotors {
public:
  virtual ~RumbleMotors() = default;
  virtual void rumble(const RumbleCall& call) = 0;
};

/// Keeps every request it gets, in order (headless runs and tests).
class RecordedRumble : public RumbleMotors {
public:
  void rumble(const RumbleCall& call) override { calls.push_back(call); }
  std::vector<RumbleCall> calls;
};

} // namespace gf
