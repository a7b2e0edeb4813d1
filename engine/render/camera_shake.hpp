#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"

namespace gf {

class Engine;

/// One kind of camera shake, held in a component field and played by the game. Written in a
/// scene as an object, {"name": "thorn", "amplitude": 0.3, "frequency": 20, "duration": 0.25,
/// "decay": 1.5} (every key optional), or as the name of a built-in preset: "light", "medium",
/// "heavy".
struct ShakePreset {
  /// Identifies the shake: playing a preset that is already shaking restarts it instead of
  /// adding a second one. Unnamed presets are identified by their values.
  std::string name;
  /// Largest offset of the view, in world units.
  float amplitude = 0.2f;
  /// Oscillations per second.
  float frequency = 20;
  /// Seconds until the shake has died away; 0 plays nothing.
  float duration = 0.2f;
  /// How the amplitude falls over the duration: (1 - t / duration) ^ decay; 0 keeps it full.
  float decay = 1;

  /// Starts (or restarts) this shake on the view of `engine`'s active scene. The offset is added
  /// to the drawn view only; no transform moves.
  void play(Engine& engine) const;
  bool sameShake(const ShakePreset& o) const;
};

/// The shakes running in one scene; they end with it. The render module advances it in step 7.
class CameraShaker : public SceneSystem {
public:
  explicit CameraShaker(Scene&) {}
  /// The shaker of `engine`'s active scene.
  static CameraShaker& of(Engine& engine);

  void play(const ShakePreset& preset, double realTime);
  /// Recomputes the offset at `realTime` (seconds, unscaled) and drops finished shakes.
  void update(double realTime);
  /// The view offset in world units from the last `update`.
  Vec2 offset() const { return m_offset; }
  std::size_t activeCount() const { return m_shakes.size(); }

private:
  struct Running {
    ShakePreset preset;
    double firstStart; // the oscillation runs on from here across restarts
    double lastStart;  // the envelope starts again from here
  };
  std::vector<Running> m_shakes;
  Vec2 m_offset;
};

template <> struct FieldTraits<ShakePreset> {
  static constexpr const char* kind = "shake";
  static void read(const json& j, ShakePreset& v, LoadContext&);
  static json write(const ShakePreset& v, DumpContext&);
};

} // namespace gf
