#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/stop_action.hpp"
#include "engine/render/sprite.hpp"

namespace gf {

/// `count` particles emitted at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

/// Emits short-lived particles from its object (dust, sparks, effects). Particles live in world
/// space: moving the emitter does not drag the ones already out. Everything runs on scaled
/// time, so a time scale of 0 freezes them. Random spread comes from the emitter's own stream,
/// seeded from the run's seed and the object, so it never disturbs the game's random numbers.
class ParticleEmitter : public Component {
public:
  /// Start playing when enabled.
  bool playOnAwake = true;
  /// Start a new cycle after `duration`; otherwise stop then.
  bool looping = true;
  /// Seconds of one cycle.
  float duration = 1;
  /// Particles per second while playing.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  /// Seconds a particle lives.
  float startLifetime = 1;
  /// Initial speed in world units per second.
  float startSpeed = 2;
  /// Size (world units) at birth and at death.
  float startSize = 0.2f;
  float endSize = 0.2f;
  /// Colour at birth and at death (colour over life).
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Acceleration in world units per second squared.
  Vec2 gravity;
  /// Width in degrees of the cone of directions around the object's up axis; 360 is all round.
  float spreadAngle = 360;
  int maxParticles = 500;
  /// Drawn for each particle, tinted; null draws squares.
  SpriteRef sprite;
  int sortingOrder = 0;
  /// `Destroy` removes the emitter's object when it has played, stopped and emptied: effects
  /// spawned from templates clean up after themselves.
  StopAction stopAction = StopAction::None;

  static void describe(Schema<ParticleEmitter>& s);
  void onEnable() override;

  /// Starts emitting; does nothing while already playing.
  void Play();
  /// Stops emitting; particles already out live on.
  void Stop();
  /// Removes every particle.
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return m_playing; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }

  /// Runs `dt` scaled seconds of emission and motion (render module).
  void advance(float dt);

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return m_particles; }
  /// Size and colour of `p` at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

private:
  Random& rng();
  void finishIfDone();

  std::vector<Particle> m_particles;
  std::optional<Random> m_random;
  bool m_playing = false;
  bool m_played = false; // since the stop action last ran
  float m_cycleTime = 0;
  float m_rateCarry = 0;
};

template <> struct FieldTraits<ParticleBurst> {
  static constexpr const char* kind = "burst";
  /// {"time": seconds, "count": particles}
  static void read(const json& j, ParticleBurst& v, LoadContext&);
  static json write(const ParticleBurst& v, DumpContext&) {
    return json{{"time", v.time}, {"count", v.count}};
  }
};

} // namespace gf
