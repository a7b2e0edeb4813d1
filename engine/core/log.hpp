#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

enum class LogLevel { Info, Warning, Error };

/// The debug log: one line of text per call. Lines go to standard error, to an optional log
/// file, and to an optional capture sink (tests use it to read what was logged).
class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view line);
  /// Something is off but the game goes on with a sound choice (a bad saved value, say).
  static void warning(std::string_view line);
  static void error(std::string_view line);
  static void write(LogLevel level, std::string_view line);

  /// Also append every line to `path` (opened for appending). Returns false when it cannot be
  /// opened. An empty path closes the file.
  static bool openFile(const std::string& path);
  /// Stop (or start) echoing lines to standard error; the file and the sink are unaffected.
  static void setEcho(bool echo);
  /// Install a capture sink; returns the previous one.
  static Sink setSink(Sink sink);
};

/// Captures the log lines written during its lifetime (for tests); echo to stderr is kept off.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return m_lines; }
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear() { m_lines.clear(); }

private:
  std::vector<Line> m_lines;
  Log::Sink m_previous;
};

} // namespace gf
