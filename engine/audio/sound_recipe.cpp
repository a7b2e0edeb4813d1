/*
 * Turns a JSON recipe into the samples of an audio clip. A recipe with "voices" is music: its
 * parts are parsed into notes, checked against the loop length and added into one buffer. Any
 * other recipe is an effect, a single tone that may glide in pitch. Both paths multiply an
 * Oscillator's output by an Envelope's level, and the sum is clamped once at the end. Noise comes
 * from seeds in the recipe, so a recipe gives the same noise each time.
 */
#include "engine/audio/sound_recipe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"

namespace gf {
namespace {

constexpr double kRate = AudioClip::kSampleRate;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// What every voice of a recipe has: its wave, the duty of a square wave, the share of white
/// noise mixed in, and its volume.
struct Tone {
  Wave wave = Wave::Square;
  float duty = 0.5f;
  float noise = 0;
  float volume = 1;
};

/// Attack, decay to the sustain level, hold (effects only), release, in seconds.
struct Envelope {
  float attack = 0.01f;
  float decay = 0;
  float sustain = 1;
  float hold = 0;
  float release = 0.05f;

  /// The level at `t` seconds of a sound whose release begins at `gate`.
  float level(float t, float gate) const {
    if (t < gate) return rise(t);
    // Testing for a zero release first keeps the division below from dividing by zero.
    if (release <= 0 || t >= gate + release) return 0;
    // Fades from the level reached at the gate, not from the sustain level, so a gate that falls
    // within the attack or decay causes no jump.
    return rise(gate) * (1 - (t - gate) / release);
  }

private:
  float rise(float t) const {
    if (attack > 0 && t < attack) return t / attack;
    t -= attack;
    // With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 =
    // 0.75.
    if (decay > 0 && t < decay) return 1 - (1 - sustain) * t / decay;
    return sustain;
  }
};

/// White noise from xorshift32: the same numbers on every machine and in every run.
class Noise {
public:
  // Xorshift never leaves a state of zero, so a zero seed is replaced by 1 and sounds the same as
  // seed 1.
  explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
  float next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state / 4294967295.0 * 2.0 - 1.0);
  }

private:
  std::uint32_t m_state;
};

/// One voice's sample generator; the phase runs on across notes so that notes join smoothly.
class Oscillator {
public:
  Oscillator(const Tone& tone, std::uint32_t seed) : m_tone(tone), m_noise(seed) {}

  float next(double frequency) {
    m_phase += frequency / kRate;
    // Keeps the phase in 0..1, where the wave formulas hold, and stops it losing precision over a
    // long sound.
    m_phase -= std::floor(m_phase);
    const double p = m_phase;
    float v = 0;
    switch (m_tone.wave) {
    case Wave::Sine:
      v = static_cast<float>(std::sin(2 * std::numbers::pi * p));
      break;
    case Wave::Square:
      v = p < m_tone.duty ? 1.0f : -1.0f;
      break;
    case Wave::Triangle:
      // Rises from -1 at phase 0 to 1 at the middle, then falls back to -1, so the two halves meet
      // without a step.
      v = static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
      break;
    case Wave::Saw:
      v = static_cast<float>(2 * p - 1);
      break;
    case Wave::Noise: {
      // A new random level every half period gives noise a pitch.
      const int half = p < 0.5 ? 0 : 1;
      // At 440 Hz this draws 880 levels a second; a higher frequency changes level more often and
      // sounds brighter.
      if (half != m_half) m_held = m_noise.next();
      m_half = half;
      v = m_held;
      break;
    }
    }
    // A crossfade rather than a sum: the result stays within -1..1 before the volume is applied.
    // It draws from the same generator as the noise wave.
    if (m_tone.noise > 0) v = (1 - m_tone.noise) * v + m_tone.noise * m_noise.next();
    return v * m_tone.volume;
  }

private:
  Tone m_tone;
  Noise m_noise;
  double m_phase = 0;
  float m_held = 0;
  // Matches neither half, so the first sample draws a level instead of holding 0.
  int m_half = -1;
};

Wave readWave(const JsonCursor& at) {
  const std::string w = at.string();
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "triangle") return Wave::Triangle;
  if (w == "saw") return Wave::Saw;
  if (w == "noise") return Wave::Noise;
  at.fail("expected \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
}

Tone readTone(const JsonCursor& at) {
  Tone t;
  if (at.has("wave")) t.wave = readWave(at["wave"]);
  t.duty = at.number("duty", t.duty, 0.01f, 0.99f);
  t.noise = at.number("noise", t.noise, 0, 1);
  t.volume = at.number("volume", t.volume, 0, 1);
  return t;
}

Envelope readEnvelope(const JsonCursor& recipe, bool withHold) {
  Envelope e;
  if (!recipe.has("envelope")) return e;
  const JsonCursor at = recipe["envelope"];
  // Music has no hold key, because a note's length comes from its beats; the field keeps its
  // default of 0.
  if (withHold)
    at.expectKeys({"attack", "decay", "sustain", "hold", "release"});
  else
    at.expectKeys({"attack", "decay", "sustain", "release"});
  e.attack = at.number("attack", e.attack, 0, 10);
  e.decay = at.number("decay", e.decay, 0, 10);
  e.sustain = at.number("sustain", e.sustain, 0, 1);
  e.hold = at.number("hold", e.hold, 0, 10);
  e.release = at.number("release", e.release, 0, 10);
  return e;
}

std::uint32_t readSeed(const JsonCursor& at) {
  if (!at.has("seed")) return 1;
  const int seed = at["seed"].integer();
  if (seed < 0) at["seed"].fail("expected a seed of 0 or more");
  return static_cast<std::uint32_t>(seed);
}

std::vector<float> finish(std::vector<float> samples) {
  // Parts are added together and can exceed full scale, while a clip's samples must lie in -1..1.
  for (float& s : samples)
    s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

// Effects

std::vector<float> synthesizeEffect(const JsonCursor& at) {
  at.expectKeys(
      {"wave", "frequency", "frequencyEnd", "duty", "noise", "volume", "envelope", "seed"});
  const Tone tone = readTone(at);
  const Envelope env = readEnvelope(at, true);
  const double from = at.number("frequency", 440, 20, 20000);
  // Defaults to the start frequency, which makes the ratio below 1 and the pitch constant.
  const double to = at.number("frequencyEnd", static_cast<float>(from), 20, 20000);
  const float gate = env.attack + env.decay + env.hold;
  const float length = gate + env.release;
  if (length <= 0) at.fail("the envelope gives no sound: its times add up to 0");

  Oscillator osc(tone, readSeed(at));
  // The default envelope lasts 0.01 + 0.05 = 0.06 s, which gives 1323 samples.
  std::vector<float> out(static_cast<std::size_t>(std::lround(length * kRate)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i / kRate);
    // The pitch glides evenly in octaves, as the ear hears a sweep.
    const double frequency = from * std::pow(to / from, t / length);
    out[i] = osc.next(frequency) * env.level(t, gate);
  }
  return out;
}

// Music

struct Note {
  std::optional<double> frequency; // none: a rest
  double beats = 1;
};

Note readNote(const JsonCursor& at) {
  const std::string text = at.string();
  const auto bad = [&] {
    at.fail("expected a note such as \"C4\", \"F#3:2\" or \"Bb2:0.5\", or a rest \"-\" or "
            "\"-:2\" (the number after ':' is in beats)");
  };
  const std::size_t colon = text.find(':');
  // Without a colon the position is npos, and the whole text is the pitch.
  const std::string pitch = text.substr(0, colon);
  Note note;
  if (colon != std::string::npos) {
    const std::string beats = text.substr(colon + 1);
    char* end = nullptr;
    note.beats = std::strtod(beats.c_str(), &end);
    // The empty text is tested separately because strtod then stops at the terminator, as it does
    // after a full number. The negated comparison also refuses NaN.
    if (beats.empty() || *end != '\0' || !(note.beats > 0) || note.beats > 64) bad();
  }
  if (pitch == "-") return note;
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
  if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') bad();
  int semitone = kSemitones[pitch[0] - 'A'];
  std::size_t i = 1;
  if (pitch[i] == '#')
    semitone += 1, ++i;
  else if (pitch[i] == 'b')
    semitone -= 1, ++i;
  // Exactly one octave digit must remain after the optional accidental. The length is tested
  // first, so a text like "C#" fails before the digit is looked at.
  if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') bad();
  // MIDI numbering: A4 is (4 + 1) * 12 + 9 = 69, the 440 Hz reference, and C4 is 60. An accidental
  // may leave the octave's range: Cb4 gives 59, the same as B3.
  const int midi = (pitch[i] - '0' + 1) * 12 + semitone;
  note.frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return note;
}

struct Part {
  Tone tone;
  Envelope envelope;
  std::vector<Note> notes;
  double beats = 0;
};

Part readPart(const JsonCursor& at) {
  at.expectKeys({"wave", "duty", "noise", "volume", "envelope", "notes"});
  Part part;
  part.tone = readTone(at);
  part.envelope = readEnvelope(at, false);
  const JsonCursor notes = at["notes"];
  if (notes.size() == 0) notes.fail("expected at least one note");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    part.notes.push_back(readNote(notes[i]));
    part.beats += part.notes.back().beats;
  }
  return part;
}

void render(const Part& part, std::uint32_t seed, double secondsPerBeat, std::vector<float>& out) {
  Oscillator osc(part.tone, seed);
  double beat = 0;
  for (const Note& note : part.notes) {
    // Both ends are rounded from the running beat, so each note starts where the last one ended
    // and rounding errors do not add up. At 120 beats a minute, four quarter-beat notes end at
    // sample 11025; rounding each length alone would give 11024.
    const auto first = static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kRate));
    beat += note.beats;
    const auto last = static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kRate));
    // A rest has already moved the beat on; its samples are left untouched and the oscillator's
    // phase stands still.
    if (!note.frequency) continue;
    const float duration = static_cast<float>(note.beats * secondsPerBeat);
    // The release is taken out of the note's own time, so a note fades before the next begins
    // instead of ringing over it.
    const float gate = std::max(0.0f, duration - part.envelope.release);
    for (std::size_t i = first; i < last && i < out.size(); ++i) {
      const float t = static_cast<float>((i - first) / kRate);
      // Added, not assigned, because all parts share the buffer.
      out[i] += osc.next(*note.frequency) * part.envelope.level(t, gate);
    }
  }
}

std::vector<float> synthesizeMusic(const JsonCursor& at) {
  at.expectKeys({"tempo", "beats", "voices", "seed"});
  // A tempo of 120 gives 0.5 s per beat.
  const double secondsPerBeat = 60.0 / at["tempo"].number(20, 400);
  const JsonCursor voices = at["voices"];
  if (voices.size() == 0) voices.fail("expected at least one voice");
  std::vector<Part> parts;
  double beats = 0;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    parts.push_back(readPart(voices[i]));
    beats = std::max(beats, parts.back().beats);
  }
  if (at.has("beats")) {
    const double loop = at["beats"].number(0.25f, 1024);
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].beats > loop)
        voices[i]["notes"].fail("the notes last " + std::to_string(parts[i].beats) +
                                " beats, more than the loop's " + std::to_string(loop));
    // A loop longer than its longest part ends in silence, since the buffer starts at zero and
    // nothing is rendered there.
    beats = loop;
  }
  std::vector<float> out(static_cast<std::size_t>(std::lround(beats * secondsPerBeat * kRate)));
  const std::uint32_t seed = readSeed(at);
  for (std::size_t i = 0; i < parts.size(); ++i)
    render(parts[i], seed + static_cast<std::uint32_t>(i), secondsPerBeat, out);
  return out;
}

} // namespace

AudioClipHandle synthesizeSound(const nlohmann::json& recipe, std::string name,
                                const std::string& file) {
  const JsonCursor at(recipe, file);
  at.expectObject();
  std::vector<float> samples = readingJson(
      file, [&] { return at.has("voices") ? synthesizeMusic(at) : synthesizeEffect(at); });
  return std::make_shared<const AudioClip>(std::move(name), finish(std::move(samples)));
}

AudioClipHandle loadSound(const std::filesystem::path& path, std::string name) {
  return synthesizeSound(readJsonFile(path), std::move(name), path.string());
}

} // namespace gf
