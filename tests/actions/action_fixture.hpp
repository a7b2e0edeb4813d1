#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/input/action_module.hpp"
#include "engine/input/action_set.hpp"

namespace gf {

/// Every notification of the actions it listens to, as "Move performed -1".
struct Recorder {
  std::vector<std::string> lines;

  void listen(Action& action) {
    action.started().add([this](const ActionContext& c) { add(c, "started"); });
    action.performed().add([this](const ActionContext& c) { add(c, "performed"); });
    action.canceled().add([this](const ActionContext& c) { add(c, "canceled"); });
  }
  void add(const ActionContext& c, const char* what) {
    std::ostringstream s;
    s << c.action->name() << ' ' << what << ' ' << c.readValue();
    lines.push_back(s.str());
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

/// An engine with the action module; keys are queued and applied by the next frame.
class ActionFixture : public ::testing::Test {
protected:
  ActionFixture() { installActionModule(engine); }

  void key(const std::string& name, bool down) {
    InputEvent e;
    e.key = name;
    e.down = down;
    engine.input().push(e);
  }
  void frame() { engine.runFrame(1.0f / 60); }

  Engine engine;
};

} // namespace gf
