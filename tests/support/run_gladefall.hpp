#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace gf::test {

struct Outcome {
  int status = -1; // the exit code, or -1 when the program did not exit normally
  std::string out; // standard output; standard error is dropped
};

/// Runs the shell command `command` from the source folder.
inline Outcome run(const std::string& command) {
  // Appended piece by piece: GCC 12 warns wrongly (array-bounds) on the chain of + for some
  // lengths of the source folder's path.
  std::string line = "cd ";
  line += GLADEFALL_SOURCE_DIR;
  line += " && ";
  line += command;
  line += " 2>/dev/null";
  Outcome r;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    r.out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

/// Runs the game executable from the source folder with `args`, and with `env` ("NAME=value
/// ...") in its environment.
inline Outcome gladefall(const std::string& args, const std::string& env = "") {
  return run(env + " " + GLADEFALL_EXE + " " + args);
}

/// The JSON lines of a run's standard output (its probe lines).
inline std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> result;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    result.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return result;
}

} // namespace gf::test
