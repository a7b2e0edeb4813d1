/*
 * Turns the JSON of one animation into keyframe tracks and events, then answers what they hold at
 * a given time. Reading does the checking: tracks that come out of it are sorted, and the lookups
 * rely on that order for their binary searches. There are two time scales. Track lookups take a
 * time within the clip, which localTime() makes from the time spent in the state, while the event
 * search takes state times directly and works out the loops itself.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/load_error.hpp"
#include "engine/core/registry.hpp"
#include "engine/io/json_cursor.hpp"

namespace gf {
namespace {

Color mix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

/// The last key at or before `t` (the first key before it begins).
template <class V> const Keyframe<V>& keyAt(const std::vector<Keyframe<V>>& keys, float t) {
  // upper_bound finds the first key later than `t`, so a key exactly at `t` counts as reached:
  // with keys at 0, 0.1 and 0.2, the time 0.1 gives the second. The keys must not be empty, which
  // spriteAt() checks first.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Keyframe<V>& k) { return time < k.time; });
  return it == keys.begin() ? keys.front() : *(it - 1);
}

// Outside the keys the nearest end value is held, so a track need not start at 0 or reach the
// clip's end. Between keys 0 -> 0 and 2 -> 10, the time 0.5 is a quarter of the way and gives 2.5.
template <class V> std::optional<V> interpolate(const std::vector<Keyframe<V>>& keys, float t) {
  if (keys.empty()) return std::nullopt;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe<V>& k) { return time < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe<V>& a = *(next - 1);
  const Keyframe<V>& b = *next;
  return mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

/// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 readVector(const JsonCursor& at, float z) {
  // The default for z depends on the track: scale passes 1 so that depth is not flattened,
  // position passes 0.
  const std::size_t n = at.size();
  if (n != 2 && n != 3) at.fail("expected [x, y] or [x, y, z]");
  return {at[0].number(), at[1].number(), n == 3 ? at[2].number() : z};
}

/// A track: [[time, value], ...] with rising times within the clip.
template <class V>
std::vector<Keyframe<V>> readTrack(const JsonCursor& at, float length,
                                   const std::function<V(const JsonCursor&)>& value) {
  std::vector<Keyframe<V>> keys;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const JsonCursor key = at[i];
    if (key.size() != 2) key.fail("expected a keyframe [time, value]");
    const float time = key[0].number(0, length);
    // Equal times are refused too, since interpolate() divides by the gap between neighbouring
    // keys.
    if (!keys.empty() && time <= keys.back().time) key[0].fail("keyframe times must rise");
    keys.push_back({time, value(key[1])});
  }
  if (keys.empty()) at.fail("expected at least one keyframe");
  return keys;
}

// Without any of the four keys the argument keeps its default-constructed value. The kinds are
// counted so that two of them together are an error rather than the last one winning.
MethodArg readArg(const JsonCursor& at) {
  int kinds = 0;
  MethodArg arg;
  if (at.has("int")) ++kinds, arg = at["int"].integer();
  if (at.has("float")) ++kinds, arg = at["float"].number();
  if (at.has("string")) ++kinds, arg = at["string"].string();
  if (at.has("bool")) ++kinds, arg = at["bool"].boolean();
  if (kinds > 1) at.fail("an event takes at most one argument: int, float, string or bool");
  return arg;
}

} // namespace

AnimationClip AnimationClip::read(const JsonCursor& at, std::string name, LoadContext& ctx) {
  at.expectKeys(
      {"length", "loop", "sprite", "frames", "fps", "color", "scale", "position", "events"});
  AnimationClip clip;
  clip.m_name = std::move(name);
  // "frames" at "fps" is a sprite track of evenly spaced keys; it sets the length unless the
  // clip gives one (a longer length holds the last frame).
  std::vector<std::string> frames;
  float fps = 0;
  if (at.has("frames")) {
    if (at.has("sprite"))
      at["frames"].fail("a clip has \"frames\" or a \"sprite\" track, not both");
    const JsonCursor list = at["frames"];
    for (std::size_t i = 0; i < list.size(); ++i)
      frames.push_back(list[i].string());
    if (frames.empty()) list.fail("expected at least one frame");
    if (!at.has("fps")) at.fail("\"frames\" need \"fps\", the frames per second");
    fps = at["fps"].number();
    if (!(fps > 0)) at["fps"].fail("expected frames per second above 0");
  } else if (at.has("fps")) {
    at["fps"].fail("\"fps\" goes with \"frames\"");
  }
  // Six frames at 12 per second make 0.5 s. Without frames there is nothing to derive the length
  // from, so it is read from the clip itself.
  clip.m_length = at.has("length") || frames.empty() ? at["length"].number()
                                                     : static_cast<float>(frames.size()) / fps;
  // localTime() and eventsBetween() divide by the length, so zero must not get past here.
  if (clip.m_length <= 0) at["length"].fail("the length must be above 0 seconds");
  clip.m_loop = at.boolean("loop", false);
  const float length = clip.m_length;

  if (at.has("sprite"))
    clip.m_sprite = readTrack<std::string>(at["sprite"], length,
                                           [](const JsonCursor& v) { return v.string(); });
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const float time = static_cast<float>(i) / fps;
    // At 12 frames per second and a length of 0.25 s, keys land at 0, 0.083 and 0.167; the fourth
    // would fall on 0.25 and is dropped. Frame 0 is always kept because the length is above 0.
    if (time >= length) break; // a shorter length cuts the frames that come after it
    clip.m_sprite.push_back({time, frames[i]});
  }
  if (at.has("color"))
    clip.m_color = readTrack<Color>(at["color"], length, [&ctx](const JsonCursor& v) {
      Color c;
      // The colour reader does not know its place in the file, so its error is raised again
      // through the cursor of this value.
      try {
        FieldTraits<Color>::read(v.value(), c, ctx);
      } catch (const FieldError& e) {
        v.fail(e.what());
      }
      return c;
    });
  if (at.has("scale"))
    clip.m_scale =
        readTrack<Vec3>(at["scale"], length, [](const JsonCursor& v) { return readVector(v, 1); });
  if (at.has("position"))
    clip.m_position = readTrack<Vec3>(at["position"], length,
                                      [](const JsonCursor& v) { return readVector(v, 0); });

  if (at.has("events")) {
    const JsonCursor events = at["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
      const JsonCursor e = events[i];
      e.expectKeys({"time", "method", "int", "float", "string", "bool"});
      // An event may sit exactly at the clip's length; in a looping clip it then falls on the same
      // moment as the next loop's start.
      ClipEvent event{e["time"].number(0, length), e["method"].string(), readArg(e)};
      if (event.method.empty()) e["method"].fail("expected a method name");
      clip.m_events.push_back(std::move(event));
    }
  }
  return clip;
}

// With a length of 0.5, a state time of 1.25 gives 0.25 when looping and 0.5 when not. An exact
// multiple of the length wraps to 0.
float AnimationClip::localTime(double stateTime) const {
  if (!m_loop) return static_cast<float>(std::min<double>(stateTime, m_length));
  return static_cast<float>(std::fmod(stateTime, static_cast<double>(m_length)));
}

// The pointer leads into the clip's own track, so it is good only as long as the clip is.
const std::string* AnimationClip::spriteAt(float t) const {
  return m_sprite.empty() ? nullptr : &keyAt(m_sprite, t).value;
}

std::optional<Color> AnimationClip::colorAt(float t) const { return interpolate(m_color, t); }
std::optional<Vec3> AnimationClip::scaleAt(float t) const { return interpolate(m_scale, t); }
std::optional<Vec3> AnimationClip::positionAt(float t) const { return interpolate(m_position, t); }

// For a looping clip of length 1 with an event at 0.25, the window from 0.9 to 2.3 tries k = 0 to
// 3 and keeps 1.25 and 2.25, so the event is appended twice. The pointers appended to `out` belong
// to this clip.
void AnimationClip::eventsBetween(double from, double to, bool includeFrom,
                                  std::vector<const ClipEvent*>& out) const {
  // Each event occurs at time + k * length for every loop k (k = 0 only without looping).
  struct Occurrence {
    double at;
    const ClipEvent* event;
  };
  std::vector<Occurrence> found;
  const double length = m_length;
  for (const ClipEvent& e : m_events) {
    const double first = e.time;
    // One loop of slack on each side; the comparisons below decide, so that rounding in the
    // divisions cannot drop an occurrence or count it in two windows.
    const double lowest = std::max(std::floor((from - first) / length), 0.0);
    const double highest = m_loop ? std::floor((to - first) / length) + 1 : 0.0;
    for (double k = lowest; k <= highest; ++k) {
      const double at = first + k * length;
      // Leaving out `from` but taking in `to` lets back-to-back windows share a bound without
      // firing an event there twice.
      if (at > to || at < from || (at == from && !includeFrom)) continue;
      found.push_back({at, &e});
    }
  }
  // Occurrences were gathered event by event, so they need sorting by time; the stable sort keeps
  // events at the same moment in the order of the clip's list.
  std::stable_sort(found.begin(), found.end(),
                   [](const Occurrence& a, const Occurrence& b) { return a.at < b.at; });
  for (const Occurrence& o : found)
    out.push_back(o.event);
}

} // namespace gf
