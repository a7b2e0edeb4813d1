#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/type_info.hpp"

namespace gf {

class JsonCursor;
class LoadContext;

/// A value of a clip track at a time in seconds from the start of the clip.
template <class V> struct Keyframe {
  float time = 0;
  V value{};
};

/// A call made when the clip's playback reaches `time`: the registered method `method` of the
/// components on the controller's object that have it, with an optional argument.
struct ClipEvent {
  float time = 0;
  std::string method;
  MethodArg arg;
};

/// One animation of a controller state: a length, looping, keyframe tracks for the sprite frame
/// (stepped), the colour, the local scale and the local position (linear between keys), and
/// events. docs/animation-format.md describes the JSON.
class AnimationClip {
public:
  /// Reads the clip described at `at` (keys are checked, times must rise and lie within the
  /// length); colours are read as colour fields with `ctx`. Throws `LoadError` at the place.
  static AnimationClip read(const JsonCursor& at, std::string name, LoadContext& ctx);

  const std::string& name() const { return m_name; }
  /// Seconds of one play.
  float length() const { return m_length; }
  bool loop() const { return m_loop; }
  const std::vector<ClipEvent>& events() const { return m_events; }
  /// The sprite track's keys, in time order.
  const std::vector<Keyframe<std::string>>& spriteKeys() const { return m_sprite; }

  /// The time within the clip at `stateTime` seconds of play: wrapped for a looping clip,
  /// held at the end otherwise.
  float localTime(double stateTime) const;
  /// Track values at clip time `t`; empty when the clip has no such track.
  const std::string* spriteAt(float t) const;
  std::optional<Color> colorAt(float t) const;
  std::optional<Vec3> scaleAt(float t) const;
  std::optional<Vec3> positionAt(float t) const;

  /// Appends the events that playback passes between state times `from` (exclusive, or
  /// inclusive with `includeFrom`) and `to` (inclusive), in the order they occur: an event
  /// fires once per loop of a looping clip and once in all for a clip that does not loop.
  void eventsBetween(double from, double to, bool includeFrom,
                     std::vector<const ClipEvent*>& out) const;

private:
  std::string m_name;
  float m_length = 1;
  bool m_loop = false;
  std::vector<Keyframe<std::string>> m_sprite;
  std::vector<Keyframe<Color>> m_color;
  std::vector<Keyframe<Vec3>> m_scale;
  std::vector<Keyframe<Vec3>> m_position;
  std::vector<ClipEvent> m_events;
};

} // namespace gf
