#pragma once

#include <stdexcept>
#include <string>

namespace gf {

/// A content file that cannot be used: names the file, the place in it (a JSON pointer or a
/// line and column) and what was expected.
class LoadError : public std::runtime_error {
public:
  LoadError(std::string file, std::string place, std::string message)
      : std::runtime_error(file + ": " + (place.empty() ? "" : place + ": ") + message),
        m_file(std::move(file)), m_place(std::move(place)), m_message(std::move(message)) {}

  const std::string& file() const { return m_file; }
  const std::string& place() const { return m_place; }
  const std::string& message() const { return m_message; }

private:
  std::string m_file, m_place, m_message;
};

/// Thrown by field readers for a value of the wrong shape; the loader adds file and place.
class FieldError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace gf
