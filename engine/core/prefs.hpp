#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace gf {

/// The preferences store: integers, floats and strings under string keys, kept in one JSON file.
///
/// Writes are visible at once to later reads; `save` commits them by writing a temporary file
/// beside the store, syncing it and renaming it over the old one, so a crash leaves either the old
/// or the new file. Floats round-trip exactly. A file that cannot be read or parsed is moved aside
/// (the new name is logged) and the store starts empty; it is never overwritten by a failed load.
class Prefs {
public:
  using Value = std::variant<std::int32_t, float, std::string>;

  /// An in-memory store with no file: `save` does nothing and reports success.
  Prefs() = default;
  /// Opens the store kept in `path` (which need not exist yet).
  explicit Prefs(std::filesystem::path path);

  /// The default location: `$XDG_DATA_HOME/gladefall/prefs.json`, or
  /// `~/.local/share/gladefall/prefs.json` when XDG_DATA_HOME is unset or empty.
  static std::filesystem::path defaultPath();

  /// Integer under `key`, or `fallback` when the key is absent or holds another type.
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;

  void setInt(const std::string& key, std::int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  /// Commits every value to the file. Returns false (and logs why) when it could not.
  bool save();
  /// Calls `listener` after each `save` that wrote the file (not for an in-memory store, not
  /// after a failed save): where the file is only a copy of lasting storage, the listener
  /// carries it there. Replaces the listener set before.
  void setCommitListener(std::function<void()> listener) { m_commitListener = std::move(listener); }
  /// True when values were written since the last save or load.
  bool dirty() const { return m_dirty; }

  const std::map<std::string, Value>& values() const { return m_values; }
  const std::filesystem::path& path() const { return m_path; }

private:
  void load();

  std::filesystem::path m_path;
  std::map<std::string, Value> m_values;
  bool m_dirty = false;
  std::function<void()> m_commitListener;
};

} // namespace gf
