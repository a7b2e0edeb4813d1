#include "engine/render/sdl_window.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/input/input.hpp"
#include "engine/render/painter.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace gf {
namespace {

/// The video libraries SDL loads keep allocations for the life of the process; they are not
/// the window's, so a sanitizer build leaves what the window's test allocates out of its leak
/// report.
void ignoreDriverAllocations(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
  ignore ? __lsan_disable() : __lsan_enable();
#else
  (void)ignore;
#endif
}

/// A real SDL window on SDL's offscreen driver (no display needed), wider than the 16:9 view so
/// the view is letterboxed as on a phone held sideways.
class SdlWindowFingers : public ::testing::Test {
protected:
  static constexpr int kWidth = 1688;
  static constexpr int kHeight = 780;

  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    ignoreDriverAllocations(true);
    try {
      window = std::make_unique<SdlWindow>(settings);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no offscreen SDL window here: " << e.what();
    }
  }
  void TearDown() override {
    window.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    ignoreDriverAllocations(false);
  }

  /// The window point where the letterboxed 1280x720 view shows its point (x, y), y up.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    const float scale = std::min(kWidth / 1280.0f, kHeight / 720.0f);
    const float left = (kWidth - 1280 * scale) / 2;
    const float top = (kHeight - 720 * scale) / 2;
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = (left + x * scale) / kWidth;
    e.tfinger.y = (top + (720 - y) * scale) / kHeight;
    return e;
  }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowFingers, FingersLandWhereTheViewShowsThemWhenLetterboxed) {
  struct Place {
    float x, y;
  };
  const Place places[] = {{170, 170}, {640, 400}, {1150, 130}, {20, 700}};
  Input input;
  SDL_FingerID id = 10;
  for (const Place& p : places) {
    SDL_Event down = finger(SDL_FINGERDOWN, ++id, p.x, p.y);
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    window->pollEvents(input);
    input.beginFrame(1.0f / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.touches()[0].position.x, p.x, 1.0f) << p.x << ", " << p.y;
    EXPECT_NEAR(input.touches()[0].position.y, p.y, 1.0f) << p.x << ", " << p.y;

    SDL_Event move = finger(SDL_FINGERMOTION, id, p.x + 50, p.y);
    SDL_PushEvent(&move);
    window->pollEvents(input);
    input.beginFrame(1.0f / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.touches()[0].position.x, p.x + 50, 1.0f) << "a finger moved from " << p.x;

    SDL_Event up = finger(SDL_FINGERUP, id, p.x + 50, p.y);
    SDL_PushEvent(&up);
    window->pollEvents(input);
    input.beginFrame(1.0f / 60);
    input.beginFrame(1.0f / 60);
    ASSERT_EQ(input.touchCount(), 0);
  }
}

// A window whose view follows its size lays the view out at each new size (a phone turned),
// down to the smallest view; any other window keeps its view and letterboxes it.
TEST(SdlWindowView, FollowsTheWindowsSizeOnlyWhenAskedTo) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ignoreDriverAllocations(true);
  for (const bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "following" : "letterboxed");
    WindowSettings settings;
    settings.viewFollowsSize = follows;
    std::unique_ptr<SdlWindow> window;
    try {
      window = std::make_unique<SdlWindow>(settings);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no offscreen SDL window here: " << e.what();
    }
    struct Change {
      int width, height;
      Vec2 followed;
    };
    for (const Change& c : {Change{390, 844, {390, 844}}, Change{844, 390, {844, 390}},
                            Change{100, 40, SdlWindow::kMinLogicalSize}}) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      e.window.data1 = c.width;
      e.window.data2 = c.height;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      Input input;
      window->pollEvents(input);
      const Vec2 expected = follows ? c.followed : Vec2{1280, 720};
      EXPECT_EQ(window->logicalSize(), expected) << c.width << "x" << c.height;
      Vec2 drawn;
      window->show([&](Painter& painter) { drawn = painter.size(); });
      EXPECT_EQ(drawn, expected) << c.width << "x" << c.height;
    }
    window->resize(500, 300);
    Input input;
    window->pollEvents(input);
    EXPECT_EQ(window->logicalSize(), follows ? Vec2(500, 300) : Vec2(1280, 720)) << "resized";
  }
  ::unsetenv("SDL_VIDEODRIVER");
  ignoreDriverAllocations(false);
}

TEST_F(SdlWindowFingers, AScreenshotIsTheFrameTheWindowDrawsDrawnOnce) {
  int draws = 0;
  const std::optional<Picture> shot = window->show(
      [&](Painter& painter) {
        ++draws;
        painter.clear({1, 0, 0, 1});
        painter.fillRect({0, 0}, {640, 720}, {0, 0, 1, 1});
        painter.fillRect({640, 0}, {1280, 360}, {0, 1, 0, 0.5f});
      },
      true);
  EXPECT_EQ(draws, 1);
  ASSERT_TRUE(shot) << "the window's renderer draws into textures";
  // The logical view, not the letterboxed window.
  EXPECT_EQ(shot->width, 1280);
  EXPECT_EQ(shot->height, 720);
  const auto is = [](Color c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.02f && std::abs(c.g - g) < 0.02f && std::abs(c.b - b) < 0.02f &&
           c.a == 1.0f;
  };
  EXPECT_TRUE(is(shot->at(100, 360), 0, 0, 1));
  EXPECT_TRUE(is(shot->at(1000, 600), 1, 0, 0));
  EXPECT_TRUE(is(shot->at(1000, 100), 0.5f, 0.5f, 0)) << "half green over red";
}

} // namespace
} // namespace gf
