/*
 * Prefixes each log line with its level and hands it to standard error, an open file and a sink,
 * in that order. The outputs live in one process-wide state, so switching one affects all later
 * lines from any caller. LogCapture takes over the sink slot while it lives and puts back the sink
 * it found, so nested captures have to end in reverse order.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace gf {
namespace {

struct LogState {
  bool echo = true;
  std::ofstream file;
  Log::Sink sink;
};

// Built on first use, so code that logs during static initialization elsewhere still finds it
// ready.
LogState& state() {
  static LogState s;
  return s;
}

} // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
  LogState& s = state();
  const char* prefix = level == LogLevel::Error     ? "[error] "
                       : level == LogLevel::Warning ? "[warning] "
                                                    : "[info] ";
  if (s.echo) std::cerr << prefix << line << '\n';
  // Flushing per line keeps what was already logged if the process dies right after.
  if (s.file.is_open()) s.file << prefix << line << '\n' << std::flush;
  if (s.sink) s.sink(level, line);
}

bool Log::openFile(const std::string& path) {
  LogState& s = state();
  // An ofstream that is already open refuses a second open, so the old file has to be closed
  // first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::setEcho(bool echo) { state().echo = echo; }

Log::Sink Log::setSink(Sink sink) {
  Sink previous = std::move(state().sink);
  state().sink = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, and it copies the text because a view may not outlive
  // the call.
  m_previous = Log::setSink(
      [this](LogLevel level, std::string_view text) { m_lines.push_back({level, std::string(text)}); });
  Log::setEcho(false);
}

LogCapture::~LogCapture() {
  Log::setSink(std::move(m_previous));
  Log::setEcho(true);
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
  int n = 0;
  for (const Line& l : m_lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

} // namespace gf
