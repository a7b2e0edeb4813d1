// Every shipped scene played for many frames with seeded random input: keys, touches, the mouse
// and a gamepad, so the menus' on-screen buttons are pressed too. The run must log no error and
// keep its memory bounded; the sanitizer build plays ten times as long (GLADEFALL_SOAK_FRAMES).
// A step stopped by a target destroyed in play is logged as information, not as an error, so
// every error line, an unset reference's too, is a fault.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace {

using gf::InputEvent;

const std::filesystem::path kContent = std::filesystem::path(GLADEFALL_SOURCE_DIR) / "content";
constexpr float kFrameTime = 1.0f / 60.0f;
// The heap may grow while caches fill; beyond this it is a leak.
constexpr long kMaxGrowthKiB = 256 * 1024;
constexpr std::size_t kMaxObjects = 20000;

const std::vector<std::string> kKeys = {
    "a",     "d", "w", "s", "space", "left shift", "escape", "left", "up",     "down",
    "right", "j", "k", "l", "e",     "f",          "x",      "z",    "return", "right shift"};
const std::vector<std::string> kPadButtons = {
    "a", "b", "x", "y", "start", "back", "leftshoulder", "rightshoulder", "dpleft", "dpright"};
const std::vector<std::string> kPadAxes = {"leftx", "lefty", "rightx", "righty", "righttrigger"};

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

/// Random input of one frame: a few events of every kind, weighted toward what a player does.
class RandomPlayer {
public:
  explicit RandomPlayer(unsigned seed) : m_random(seed) {}

  void play(gf::Input& input) {
    const int count = pick(4);
    for (int i = 0; i < count; ++i)
      input.push(event());
  }

private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  float between(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(m_random);
  }
  gf::Vec2 screenPoint() { return {between(0, 1280), between(0, 720)}; }

  InputEvent event() {
    InputEvent e;
    switch (pick(6)) {
    case 0:
    case 1:
      e.kind = InputEvent::Kind::Key;
      e.key = kKeys[pick(static_cast<int>(kKeys.size()))];
      e.down = pick(2) == 0;
      break;
    case 2: // one of two fingers: down, move or up
      e.kind = InputEvent::Kind::Touch;
      e.button = pick(2);
      e.down = pick(3) != 0;
      e.moved = e.down && pick(2) == 0;
      e.position = screenPoint();
      break;
    case 3:
      e.kind = pick(2) ? InputEvent::Kind::MouseMove : InputEvent::Kind::MouseButton;
      e.down = pick(2) == 0;
      e.position = screenPoint();
      break;
    case 4:
      e.kind = InputEvent::Kind::GamepadAxis;
      e.key = kPadAxes[pick(static_cast<int>(kPadAxes.size()))];
      e.value = between(-1, 1);
      break;
    default:
      e.kind = InputEvent::Kind::GamepadButton;
      e.key = kPadButtons[pick(static_cast<int>(kPadButtons.size()))];
      e.down = pick(2) == 0;
      break;
    }
    return e;
  }

  std::mt19937 m_random;
};

// Every scene file under content/scenes, in the build list or not (the kit's sample level).
std::vector<std::string> shippedScenes() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayLogsNoErrorAndKeepsMemoryBounded) {
  gf::EngineOptions options;
  options.contentDir = kContent;
  gf::Engine engine(options);
  gf::installModules(engine);
  gf::LogCapture log;
  ASSERT_TRUE(engine.scenes().loadNow(GetParam()));

  InputEvent pad;
  pad.kind = InputEvent::Kind::GamepadDevice;
  pad.down = true;
  pad.key = "soak pad";
  engine.input().push(pad);

  RandomPlayer player(static_cast<unsigned>(std::hash<std::string>{}(GetParam())));
  long baseline = 0;
  for (int frame = 0; frame < GLADEFALL_SOAK_FRAMES; ++frame) {
    player.play(engine.input());
    // Quit only raises a flag in an engine run in-process; play goes on regardless.
    engine.runFrame(kFrameTime);
    if (frame == 100) baseline = residentKiB();
    ASSERT_LE(engine.activeScene().objectCount(), kMaxObjects) << "frame " << frame;
  }
  EXPECT_LE(residentKiB() - baseline, kMaxGrowthKiB);
  for (const auto& line : log.lines())
    if (line.level == gf::LogLevel::Error) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, Soak, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

} // namespace
