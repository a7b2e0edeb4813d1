#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf {

/// The parsed command line of the `gladefall` executable.
struct CommandLine {
  std::string scene;
  bool headless = false;
  std::optional<long> frames;
  std::optional<float> dt;
  std::optional<float> fixedDt;
  std::optional<unsigned long long> seed;
  std::string content; // empty: GLADEFALL_CONTENT, else the folder the game was built with
  std::string prefs;
  std::string script;
  std::string record;
  std::vector<std::pair<long, std::string>> screenshots;
  std::string dump;
  std::string log;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool help = false;
};

/// Most frames of a headless run, and the last frame a scenario step or a screenshot may name:
/// a year at 60 frames a second, far from any overflow of the frame arithmetic.
inline constexpr long kMaxFrames = 60L * 60 * 60 * 24 * 365;

/// Parses `args` (without the program name). Returns the options, or an error message for a bad
/// command line.
struct ParseResult {
  CommandLine options;
  std::string error;
};
ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The usage text printed for `--help` and after a bad command line.
extern const char* const kUsage;

} // namespace gf
