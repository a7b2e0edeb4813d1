#include "engine/core/prefs.hpp"

#include "engine/core/float_chars.hpp"
#include "engine/core/log.hpp"
#include "engine/io/json_file.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <system_error>
#include <unistd.h>
#include <utility>

// The file is one JSON object: {"version": 1, "values": {"<key>": {"<type>": <value>}}}, where the
// type is "int", "float" or "string". Naming the type keeps 3 and 3.0f apart across a round trip.

namespace gf {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

std::string errnoText(int error = errno) { return std::strerror(error); }

// The shortest decimal that reads back as the float, stored as the double nearest to it, keeps
// the file readable (0.1f is written 0.1). For a few floats that double rounds to a neighbour when
// narrowed (7.038531e-26f is one), so those store the float's exact value instead.
json floatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[kFloatCharsMax];
  const char* end = floatToChars(text, text + sizeof text, value);
  double nearest = value;
  floatFromChars(std::string_view(text, static_cast<std::size_t>(end - text)), nearest);
  return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

std::optional<float> floatFromJson(const json& j) {
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j == "inf") return std::numeric_limits<float>::infinity();
  if (j == "-inf") return -std::numeric_limits<float>::infinity();
  if (j == "nan") return std::numeric_limits<float>::quiet_NaN();
  return std::nullopt;
}

std::optional<std::int32_t> int32FromJson(const json& j) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(Limits::max())) return static_cast<std::int32_t>(u);
  } else if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i >= Limits::min() && i <= Limits::max()) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

json valueToJson(const Prefs::Value& value) {
  struct Visitor {
    json operator()(std::int32_t v) const { return {{kInt, v}}; }
    json operator()(float v) const { return {{kFloat, floatToJson(v)}}; }
    json operator()(const std::string& v) const { return {{kString, v}}; }
  };
  return std::visit(Visitor{}, value);
}

// Why a file could not be taken: the place in it (a JSON pointer) and what was expected there.
struct ShapeError {
  std::string pointer;
  std::string expected;
};

std::optional<ShapeError> valueFromJson(const json& entry, const std::string& pointer,
                                        Prefs::Value& out) {
  if (!entry.is_object() || entry.size() != 1)
    return ShapeError{pointer, "an object with one member: \"int\", \"float\" or \"string\""};
  const std::string& type = entry.begin().key();
  const json& value = entry.begin().value();
  const std::string at = pointer + "/" + type;
  if (type == kInt) {
    const std::optional<std::int32_t> i = int32FromJson(value);
    if (!i) return ShapeError{at, "a 32-bit integer"};
    out = *i;
  } else if (type == kFloat) {
    const std::optional<float> f = floatFromJson(value);
    if (!f) return ShapeError{at, "a number, \"inf\", \"-inf\" or \"nan\""};
    out = *f;
  } else if (type == kString) {
    if (!value.is_string()) return ShapeError{at, "a string"};
    out = value.get<std::string>();
  } else {
    return ShapeError{pointer, "\"int\", \"float\" or \"string\", not \"" + type + "\""};
  }
  return std::nullopt;
}

std::optional<ShapeError> checkStore(const json& root, std::map<std::string, Prefs::Value>& out) {
  if (!root.is_object()) return ShapeError{"", "an object"};
  const auto version = root.find("version");
  if (version == root.end() || *version != kVersion)
    return ShapeError{"/version", "version " + std::to_string(kVersion)};
  const auto values = root.find("values");
  if (values == root.end() || !values->is_object())
    return ShapeError{"/values", "an object of keys"};
  for (const auto& [key, entry] : values->items()) {
    const std::string pointer = (json::json_pointer("/values") / key).to_string();
    if (auto error = valueFromJson(entry, pointer, out[key])) return error;
  }
  return std::nullopt;
}

// Why `text` is not a store, with the place in it; empty when `out` now holds its values.
std::string parseStore(const std::string& text, std::map<std::string, Prefs::Value>& out) {
  try {
    if (auto error = checkStore(parseJson(text, "store"), out))
      return "at " + (error->pointer.empty() ? "the top level" : "\"" + error->pointer + "\"") +
             ": expected " + error->expected;
  } catch (const LoadError& e) {
    return "at " + e.place() + ": " + e.message();
  } catch (const json::exception& e) {
    return jsonError("store", e).message();
  }
  return {};
}

// Reads the store kept in `path` into `out`. Returns why the file cannot be used; empty when it
// was read or does not exist.
std::string readStore(const std::filesystem::path& path, std::map<std::string, Prefs::Value>& out) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) return "cannot be read: " + ec.message();
  if (!std::filesystem::is_regular_file(status)) return "cannot be read: not a regular file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "cannot be read: " + errnoText();
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return "cannot be read";
  return parseStore(text, out);
}

// The value of type T under `key`, or `fallback` when there is none of that type.
template <typename T>
T valueOr(const std::map<std::string, Prefs::Value>& values, const std::string& key,
          const T& fallback) {
  const auto it = values.find(key);
  const T* value = it == values.end() ? nullptr : std::get_if<T>(&it->second);
  return value ? *value : fallback;
}

// Renames `path` to the first free `<path>.corrupt-<N>`; empty when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string& failure) {
  for (int n = 1;; ++n) {
    std::filesystem::path target = path;
    target += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
    std::filesystem::rename(path, target, ec);
    if (!ec) return target;
    failure = ec.message();
    return {};
  }
}

// Writes `text` to `path` and syncs it. Returns why it could not; empty on success.
std::string writeSynced(const std::filesystem::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot create " + path.string() + ": " + errnoText();
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                 std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  return written ? "" : "cannot write " + path.string() + ": " + errnoText(error);
}

// Makes a finished rename survive a power cut (a crash of the process alone cannot undo it).
std::string syncDirectory(const std::filesystem::path& dir) {
  const std::string name = dir.empty() ? "." : dir.string();
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open " + name + ": " + errnoText();
  const bool synced = ::fsync(fd) == 0;
  const std::string why = synced ? "" : "cannot sync " + name + ": " + errnoText();
  ::close(fd);
  return why;
}

// A save killed between writing its temporary file and the rename leaves the file behind. Those of
// processes that are gone are removed; a live process may still be about to rename its own.
void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp-";
  std::error_code ec;
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    pid_t pid = 0;
    const char* digits = name.data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) continue;
    const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (!gone || !entry.is_regular_file(ec)) continue;
    if (std::filesystem::remove(entry.path(), ec))
      Log::info("prefs: removed " + entry.path().string() + ", left by an interrupted save");
  }
}

} // namespace

Prefs::Prefs(std::filesystem::path path) : m_path(std::move(path)) { load(); }

std::filesystem::path Prefs::defaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data && *data) {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* user = ::getpwuid(::getuid());
      home = user ? user->pw_dir : "";
    }
    base = std::filesystem::path(home) / ".local" / "share";
  }
  return base / "gladefall" / "prefs.json";
}

std::int32_t Prefs::getInt(const std::string& key, std::int32_t fallback) const {
  return valueOr(m_values, key, fallback);
}

float Prefs::getFloat(const std::string& key, float fallback) const {
  return valueOr(m_values, key, fallback);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  return valueOr(m_values, key, fallback);
}

void Prefs::setInt(const std::string& key, std::int32_t value) {
  m_values[key] = value;
  m_dirty = true;
}

void Prefs::setFloat(const std::string& key, float value) {
  m_values[key] = value;
  m_dirty = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
  m_values[key] = value;
  m_dirty = true;
}

bool Prefs::hasKey(const std::string& key) const { return m_values.contains(key); }

void Prefs::deleteKey(const std::string& key) {
  if (m_values.erase(key) > 0) m_dirty = true;
}

void Prefs::deleteAll() {
  m_values.clear();
  m_dirty = true;
}

bool Prefs::save() {
  if (m_path.empty()) {
    m_dirty = false;
    return true;
  }
  json values = json::object();
  for (const auto& [key, value] : m_values)
    values[key] = valueToJson(value);
  // Bytes that are not UTF-8 become U+FFFD rather than costing the player the whole save.
  const std::string text = json{{"version", kVersion}, {"values", std::move(values)}}.dump(
                               2, ' ', false, json::error_handler_t::replace) +
                           "\n";

  const auto fail = [this](const std::string& why) {
    Log::error("prefs: cannot save " + m_path.string() + ": " + why);
    return false;
  };

  // 1. Make the directory; a fresh machine has no data directory for the game yet.
  const std::filesystem::path dir = m_path.parent_path();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());

  // 2. Write a complete copy beside the store; until the rename the old file is untouched.
  std::filesystem::path temp = m_path;
  temp += ".tmp-" + std::to_string(::getpid());
  if (const std::string why = writeSynced(temp, text); !why.empty()) {
    std::filesystem::remove(temp, ec);
    return fail(why);
  }

  // 3. Swap it in: a rename replaces the file whole, so readers see the old or the new one.
  std::filesystem::rename(temp, m_path, ec);
  if (ec) {
    const std::string why = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return fail(why);
  }
  if (const std::string why = syncDirectory(dir); !why.empty()) return fail(why);
  m_dirty = false;
  if (m_commitListener) m_commitListener();
  return true;
}

void Prefs::load() {
  m_values.clear();
  m_dirty = false;
  removeStaleTemporaries(m_path);
  const std::string reason = readStore(m_path, m_values);
  if (reason.empty()) return;

  m_values.clear();
  std::string failure;
  const std::filesystem::path aside = moveAside(m_path, failure);
  if (aside.empty()) {
    // Saving would overwrite the file that could not be moved, so this run keeps no file.
    Log::error("prefs: " + m_path.string() + ": " + reason + "; could not move it aside (" +
               failure + "), so it is left as it is and progress will not be saved");
    m_path.clear();
    return;
  }
  Log::error("prefs: " + m_path.string() + ": " + reason + "; moved aside to " + aside.string() +
             "; starting from defaults");
}

} // namespace gf
