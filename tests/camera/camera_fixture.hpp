#pragma once

#include "engine/core/registry.hpp"
#include "tests/support/level_fixture.hpp"

namespace cameratest {

/// Adds the argument of each `Count` call to `count`: the target of the zones' authored calls.
class zoneProbe : public gf::Component {
public:
  int count = 0;
  static void describe(gf::Schema<zoneProbe>& s) { s.method("Count", &zoneProbe::Count); }
  void Count(int n) { count += n; }
};

/// tests/fixtures/camera/<fixture>.json:
/// - "level": the character at (3, 2) without gravity; "CameraHolder" (cameraControl, at the
///   view's place for that start) with the camera "Main Camera" (parallax camera, shake
///   controller, tagged "ScreenShake"); a background with layers "Far" (0.25) and "Near" (1)
///   around a plain child "Sign"; the moon; a windmill turning at -1; a crate with its sprite
///   child (scale 0.5 x 0.8); a one-shot zone for "Player" at (20, 0) calling `Probe`; a ball.
/// - "rooms": a camera rig and room cameras RoomA (priority 10), RoomB and RoomC (0).
/// - "menu": a plain camera, the twin menu layers at (1, 2, 3), and a background "Backdrop".
class Level : public gftest::Level {
public:
  explicit Level(const std::string& fixture = "level") : gftest::Level("camera", fixture) {}

  template <class T> T& get(const std::string& path) { return *object(path).getComponent<T>(); }
  gf::Vec3 at(const std::string& path) { return object(path).transform().position(); }
  gf::Vec3 local(const std::string& path) { return object(path).transform().localPosition(); }
};

inline void expectNear(gf::Vec3 actual, gf::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace cameratest
