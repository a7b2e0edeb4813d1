/*
 * Keeps the running shakes of a scene and sums them into one view offset. Playing a preset stores
 * it with its start times in the active scene's shaker; each update drops the finished ones and
 * adds up the rest, and the drawing code reads the result. Playing and updating must use the same
 * unscaled clock, since a shake's age is the difference between the two.
 */
#include "engine/render/camera_shake.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace gf {
namespace {

struct Builtin {
  const char* name;
  float amplitude, frequency, duration, decay;
};
constexpr Builtin kBuiltins[] = {
    {"light", 0.08f, 25, 0.15f, 1},
    {"medium", 0.2f, 20, 0.25f, 1.5f},
    {"heavy", 0.45f, 15, 0.5f, 2},
};

/// A smooth wobble in -1..1 made of two incommensurate sines.
float wobble(double t, float frequency, float phase) {
  constexpr double kTau = 6.283185307179586;
  const double a = std::sin(kTau * frequency * t + phase);
  const double b = std::sin(kTau * frequency * 1.618 * t + phase * 2.3);
  // The weights 1 and 0.5 add up to 1.5, so the division keeps the sum within -1..1.
  return static_cast<float>((a + 0.5 * b) / 1.5);
}

} // namespace

bool ShakePreset::sameShake(const ShakePreset& o) const {
  // One name is enough to decide, so a named preset never matches an unnamed one with equal
  // values.
  if (!name.empty() || !o.name.empty()) return name == o.name;
  return amplitude == o.amplitude && frequency == o.frequency && duration == o.duration &&
         decay == o.decay;
}

void ShakePreset::play(Engine& engine) const {
  CameraShaker::of(engine).play(*this, engine.time().realTime());
}

CameraShaker& CameraShaker::of(Engine& engine) {
  return engine.activeScene().system<CameraShaker>();
}

void CameraShaker::play(const ShakePreset& preset, double realTime) {
  // update divides by the duration, so a zero must not get into m_shakes.
  if (preset.duration <= 0 || preset.amplitude == 0) return;
  for (Running& r : m_shakes) {
    if (!r.preset.sameShake(preset)) continue;
    r.preset = preset;
    // firstStart stays, so the wobble goes on without a jump while the envelope returns to full.
    r.lastStart = realTime;
    return;
  }
  m_shakes.push_back({preset, realTime, realTime});
}

void CameraShaker::update(double realTime) {
  std::erase_if(m_shakes,
                [&](const Running& r) { return realTime - r.lastStart >= r.preset.duration; });
  m_offset = {};
  for (std::size_t i = 0; i < m_shakes.size(); ++i) {
    const Running& r = m_shakes[i];
    const float left = 1 - static_cast<float>((realTime - r.lastStart) / r.preset.duration);
    // With amplitude 0.2, decay 1.5 and half the duration left this is 0.2 * 0.5^1.5, about 0.07.
    // The clamp keeps pow from a negative base, which gives NaN with a fractional exponent.
    const float envelope = r.preset.amplitude * std::pow(std::max(left, 0.0f), r.preset.decay);
    const double t = realTime - r.firstStart;
    const float phase = static_cast<float>(i) * 1.7f;
    m_offset +=
        Vec2{wobble(t, r.preset.frequency, phase), wobble(t, r.preset.frequency, phase + 4.1f)} *
        envelope;
  }
}

void FieldTraits<ShakePreset>::read(const json& j, ShakePreset& v, LoadContext&) {
  if (j.is_string()) {
    for (const Builtin& b : kBuiltins)
      if (j == b.name) return void(v = {b.name, b.amplitude, b.frequency, b.duration, b.decay});
    throw FieldError("unknown shake preset " + j.dump() + " (built-in: light, medium, heavy)");
  }
  if (!j.is_object()) throw FieldError("expected a shake preset object or a preset name");
  // Filled apart from v, so a bad key throws with v unchanged, and a missing key takes the
  // struct's default rather than v's old value.
  ShakePreset p;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string()) throw FieldError("\"name\" of a shake preset must be a string");
      p.name = value.get<std::string>();
      continue;
    }
    float* slot = key == "amplitude"   ? &p.amplitude
                  : key == "frequency" ? &p.frequency
                  : key == "duration"  ? &p.duration
                  : key == "decay"     ? &p.decay
                                       : nullptr;
    if (!slot)
      throw FieldError("unknown key '" + key +
                       "' of a shake preset (name, amplitude, frequency, duration, decay)");
    if (!value.is_number() || value.get<float>() < 0)
      throw FieldError("\"" + key + "\" of a shake preset must be a number of at least 0");
    *slot = value.get<float>();
  }
  v = p;
}

json FieldTraits<ShakePreset>::write(const ShakePreset& v, DumpContext&) {
  return json{{"name", v.name},
              {"amplitude", v.amplitude},
              {"frequency", v.frequency},
              {"duration", v.duration},
              {"decay", v.decay}};
}

} // namespace gf
