/*
 * Turns the argument strings into a CommandLine in one pass from left to right, stopping at the
 * first bad option. An option that needs a value takes the next argument and checks it on the
 * spot. Repeating an option overwrites its earlier value, except --screenshot, which adds to a
 * list. A non-empty error in the result means the options are half filled and not to be used.
 */
#include "app/cli.hpp"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/float_chars.hpp"

#include "engine/core/time.hpp"

namespace gf {

const char* const kUsage =
    "usage: gladefall [--scene NAME] [--headless] [--frames N] [--dt S] [--fixed-dt S] [--seed N]\n"
    "                 [--prefs PATH] [--script FILE] [--record FILE] [--screenshot FRAME:FILE]...\n"
    "                 [--dump FILE] [--log FILE] [--fullscreen] [--size WxH] [--content DIR]\n";

namespace {

// Succeeds when the whole text is one number: for integers "12" passes, while "", "12x", "+12" and
// a value too large for T fail. An unsigned T also refuses "-1".
template <class T> bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return floatFromChars(text, out);
  } else {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
  }
}

// The test against zero is separate from `min` so that --dt can pass 0 as an open lower bound.
// `out` is left alone on failure.
bool parseSeconds(const std::string& text, std::optional<float>& out, float min, float max) {
  float v = 0;
  if (!parseNumber(text, v) || !std::isfinite(v) || v <= 0 || v < min || v > max) return false;
  out = v;
  return true;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, so the loop's own increment then steps past it. The value is taken
    // as it stands, even if it looks like an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name or file");
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1 || n > kMaxFrames)
        return fail("--frames needs a count from 1 to " + std::to_string(kMaxFrames));
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(v) || !parseSeconds(v, o.dt, 0, 1)) return fail("--dt needs seconds in (0, 1]");
    } else if (a == "--fixed-dt") {
      if (!value(v) ||
          !parseSeconds(v, o.fixedDt, Time::kMinFixedDeltaTime, Time::kMaxFixedDeltaTime))
        return fail("--fixed-dt needs seconds from 0.0001 to 0.1");
    } else if (a == "--seed") {
      unsigned long long n = 0;
      if (!value(v) || !parseNumber(v, n)) return fail("--seed needs a non-negative integer");
      o.seed = n;
    } else if (a == "--content") {
      if (!value(o.content) || o.content.empty()) return fail("--content needs a folder");
    } else if (a == "--prefs") {
      if (!value(o.prefs) || o.prefs.empty()) return fail("--prefs needs a file path");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script needs a scenario file");
    } else if (a == "--record") {
      if (!value(o.record) || o.record.empty()) return fail("--record needs a file path");
    } else if (a == "--dump") {
      if (!value(o.dump) || o.dump.empty()) return fail("--dump needs a file path");
    } else if (a == "--log") {
      if (!value(o.log) || o.log.empty()) return fail("--log needs a file path");
    } else if (a == "--screenshot") {
      // The first colon splits the value, so the file part may hold more of them: "10:C:/a.png"
      // gives frame 10 and "C:/a.png".
      const std::size_t colon = value(v) ? v.find(':') : std::string::npos;
      long frame = -1;
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), frame) || frame < 0 ||
          frame > kMaxFrames || colon + 1 >= v.size())
        return fail("--screenshot needs FRAME:FILE");
      o.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else if (a == "--size") {
      // "800x600" splits at the x into 800 and 600. Sizes above 16384 on either side are refused
      // too.
      const std::size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
          !parseNumber(v.substr(x + 1), o.height) || o.width < 160 || o.height < 90 ||
          o.width > 16384 || o.height > 16384)
        return fail("--size needs WxH, at least 160x90");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Checked after the loop so that the options may come in any order.
  if (o.headless && !o.frames && o.script.empty())
    return fail("--headless needs --frames N or --script FILE to know when to stop");
  return r;
}

} // namespace gf
