#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_controller.hpp"
#include "engine/animation/animation_module.hpp"
#include "engine/core/engine.hpp"

namespace gf::test {

/// What the test behaviours and event targets did, in order ("A.enter", "Hit").
std::vector<std::string>& animationLog();

/// Drives one object with an animation controller at a frame time that adds up exactly.
class AnimationTest : public ::testing::Test {
protected:
  static constexpr float kDt = 0.125f;

  AnimationTest();
  /// A controller asset read from `text`; the test fails when it does not read.
  static ControllerHandle asset(const std::string& text);
  /// An object "Animated" with an `EventTarget` and a controller playing `text`.
  AnimationController& animated(const std::string& text);
  void frames(int n, float dt = kDt);

  Engine engine;
};

} // namespace gf::test
