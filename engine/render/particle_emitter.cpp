/*
 * Simulates particles step by step and emits new ones by rate and by burst. Play resets the cycle
 * clock and the rate carry; advance then ages what is out before it emits, so new particles first
 * move in the next step. Every particle is made in Emit, which holds the maxParticles cap. After a
 * stop, advance keeps running the remaining particles until finishIfDone finds the list empty.
 */
#include "engine/render/particle_emitter.hpp"

#include <array>
#include <cmath>

#include "engine/core/engine.hpp"

namespace gf {

void ParticleEmitter::describe(Schema<ParticleEmitter>& s) {
  s.field("playOnAwake", &ParticleEmitter::playOnAwake);
  s.field("looping", &ParticleEmitter::looping);
  s.field("duration", &ParticleEmitter::duration);
  s.field("rateOverTime", &ParticleEmitter::rateOverTime);
  s.field("bursts", &ParticleEmitter::bursts);
  s.field("startLifetime", &ParticleEmitter::startLifetime);
  s.field("startSpeed", &ParticleEmitter::startSpeed);
  s.field("startSize", &ParticleEmitter::startSize);
  s.field("endSize", &ParticleEmitter::endSize);
  s.field("startColor", &ParticleEmitter::startColor);
  s.field("endColor", &ParticleEmitter::endColor);
  s.field("gravity", &ParticleEmitter::gravity);
  s.field("spreadAngle", &ParticleEmitter::spreadAngle);
  s.field("maxParticles", &ParticleEmitter::maxParticles);
  s.field("sprite", &ParticleEmitter::sprite);
  s.field("sortingOrder", &ParticleEmitter::sortingOrder);
  s.field("stopAction", &ParticleEmitter::stopAction);
  s.method("Play", &ParticleEmitter::Play);
  s.method("Stop", &ParticleEmitter::Stop);
  s.method("Clear", &ParticleEmitter::Clear);
  s.method("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::onEnable() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  if (m_playing) return;
  m_playing = true;
  m_played = true;
  m_cycleTime = 0;
  m_rateCarry = 0;
  // Bursts at time 0 go out with the first advance.
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleEmitter::Stop() { m_playing = false; }

void ParticleEmitter::Clear() { m_particles.clear(); }

// Seeded on first use from the run's seed and the object's uid, so the same pair repeats the same
// spread.
Random& ParticleEmitter::rng() {
  if (!m_random) m_random.emplace(engine().options().seed * 0x9E3779B97F4A7C15ull ^ object().uid());
  return *m_random;
}

// The angle is drawn evenly around the up axis: with up at (0, 1) and a spreadAngle of 90,
// directions lie between 45 and 135 degrees. Particles beyond maxParticles are dropped, not
// postponed.
void ParticleEmitter::Emit(int count) {
  const Vec3 origin = transform().position();
  const Vec3 up = transform().up();
  const float base = std::atan2(up.y, up.x);
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
    const float half = 0.5f * spreadAngle * kDegToRad;
    const float angle = base + rng().range(-half, half);
    m_particles.push_back(
        {origin.xy(), Vec2{std::cos(angle), std::sin(angle)} * startSpeed, 0, startLifetime});
  }
}

void ParticleEmitter::advance(float dt) {
  // 1. Age and move what is out.
  std::erase_if(m_particles, [&](Particle& p) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    return p.age >= p.lifetime;
  });
  if (!m_playing) return finishIfDone();
  // Without this, a paused looping emitter with a duration of 0 would emit its bursts again on
  // every call.
  if (dt <= 0) return;

  // 2. Emission over time, then the bursts whose time falls in this step.
  m_rateCarry += rateOverTime * dt;
  // Only whole particles go out and the fraction is carried over: at rate 10 and dt 0.016 the
  // seventh step reaches 1.12, emits one and keeps 0.12.
  const int due = static_cast<int>(m_rateCarry);
  m_rateCarry -= static_cast<float>(due);
  Emit(due);
  // The start of the step is excluded, so a burst on the boundary of two steps goes out once, and
  // Play's bursts at 0 are not repeated.
  const float from = m_cycleTime;
  m_cycleTime += dt;
  for (const ParticleBurst& b : bursts)
    if (b.time > from && b.time <= m_cycleTime) Emit(b.count);

  // 3. The end of a cycle.
  if (m_cycleTime < duration) return;
  if (!looping) {
    Stop();
    return finishIfDone();
  }
  // The overshoot starts the next cycle: with duration 1, a clock at 1.05 wraps to 0.05, and
  // bursts due up to 0.05 go out now.
  m_cycleTime = duration > 0 ? std::fmod(m_cycleTime, duration) : 0;
  for (const ParticleBurst& b : bursts)
    if (b.time <= m_cycleTime) Emit(b.count);
}

// Clearing m_played makes the destroy request go out once per Play.
void ParticleEmitter::finishIfDone() {
  if (stopAction != StopAction::Destroy || !m_played || !m_particles.empty()) return;
  m_played = false;
  scene().destroy(object());
}

// A lifetime of 0 counts as fully aged, which avoids dividing by zero.
float ParticleEmitter::sizeOf(const Particle& p) const {
  return gf::lerp(startSize, endSize, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
  return Color::lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

// Parses into a local burst, so v is unchanged when a key or value is rejected. Omitted keys keep
// their defaults: {"time": 0.5} gives a count of 10.
void FieldTraits<ParticleBurst>::read(const json& j, ParticleBurst& v, LoadContext&) {
  if (!j.is_object()) throw FieldError("expected a burst {\"time\": seconds, \"count\": n}");
  ParticleBurst b;
  for (const auto& [key, value] : j.items()) {
    if (key == "time" && value.is_number())
      b.time = value.get<float>();
    else if (key == "count" && value.is_number_integer() && value.get<int>() >= 0)
      b.count = value.get<int>();
    else
      throw FieldError("expected a burst {\"time\": seconds, \"count\": n}, not " + j.dump());
  }
  v = b;
}

GF_REGISTER_COMPONENT(ParticleEmitter)

} // namespace gf
