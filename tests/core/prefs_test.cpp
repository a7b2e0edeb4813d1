/*
 * Checks a typed key-value store kept in one JSON file, from exact values to crashes in the middle
 * of a save. Loading happens in the constructor, writes change memory alone, and save brings the
 * file up to date, so tests open a second store on the same path to see what really reached the
 * disk. The fixture gives its tests a fresh temporary directory, and several compare its file
 * names as well, because leftovers, moved files and temporaries are part of the promised
 * behaviour. Child processes stand in for a user without write rights and for a program killed
 * while saving.
 */
#include "engine/core/prefs.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gf {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, since tests compare damaged files byte for byte. A file
// that cannot be opened reads as an empty text.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
  // The unnamed stream closes at the end of the statement, so the text is written out before the
  // next line loads it.
  std::ofstream(path, std::ios::binary) << text;
}

// The directory is read in no fixed order, so the names are sorted to make lists comparable.
std::vector<std::string> fileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

fs::path corruptName(const fs::path& path, int n) {
  fs::path aside = path;
  aside += ".corrupt-" + std::to_string(n);
  return aside;
}

// Exact equality, down to the sign of zero and the kind of value.
bool sameValue(const Prefs::Value& a, const Prefs::Value& b) {
  if (a.index() != b.index()) return false;
  // Comparing bits lets a NaN equal itself and keeps -0.0 apart from 0.0; the ordinary comparison
  // does neither.
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Just one of the three tests matches, as a variant holds one kind at a time; the setter it picks
// decides the stored type.
void setValue(Prefs& prefs, const std::string& key, const Prefs::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) prefs.setInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) prefs.setFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) prefs.setString(key, *s);
}

class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gladefall-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the pattern is the real name
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // Readable by others, so a child that drops root can still read the store.
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    m_path = m_dir / "prefs.json";
  }

  void TearDown() override {
    std::error_code ec;
    // The read-only test may stop before it gives the write permission back, and without it the
    // files in the directory could not be removed. Errors go into the code instead of throwing.
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_dir, ec);
  }

  fs::path m_dir;
  fs::path m_path;
};

TEST_F(PrefsTest, ValuesKeepTheirTypeAndExactValueAcrossSaveAndLoad) {
  // The table covers the edges of both number types and floats that are easily lost on the way
  // through decimal text. 16777217 is 2^24 + 1 and has no float of its own, so that case holds
  // 16777216; the next float above it is 16777218.
  const std::vector<std::pair<std::string, Prefs::Value>> cases = {
      {"zero", std::int32_t{0}},
      {"negative", std::int32_t{-1}},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"whole float", 3.0f},
      {"negative zero", -0.0f},
      {"subnormal", 1e-38f},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"smallest normal", std::numeric_limits<float>::min()},
      {"largest", std::numeric_limits<float>::max()},
      {"lowest", std::numeric_limits<float>::lowest()},
      {"past 2^24", 16777217.0f},
      {"next above 2^24", std::nextafter(16777216.0f, 1e9f)},
      // Its shortest decimal, read as a double, narrows to the next float up.
      {"double rounding", std::bit_cast<float>(0x15ae43fdu)},
      {"negative double rounding", std::bit_cast<float>(0x95ae43fdu)},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"negative infinity", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"empty string", std::string()},
      {"escapes", std::string("quote \" backslash \\ newline \n tab \t nul") + '\0' + "end"},
      {"unicode", std::string("gl\u00e4de \u2713")},
      {"key/with~pointer characters", std::string("x")},
  };
  Prefs saved(m_path);
  for (const auto& [key, value] : cases)
    setValue(saved, key, value);
  ASSERT_TRUE(saved.save());

  LogCapture log;
  const Prefs loaded(m_path);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_FALSE(loaded.dirty());
  ASSERT_EQ(loaded.values().size(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(loaded.hasKey(key));
    EXPECT_TRUE(sameValue(loaded.values().at(key), value));
  }
  EXPECT_EQ(loaded.getInt("whole float", -7), -7) << "a whole float must stay a float";
}

TEST_F(PrefsTest, FileHoldsTypedEntries) {
  Prefs prefs(m_path);
  prefs.setInt("GoldCount", 12);
  prefs.setFloat("PlayerHealth", 4.5f);
  prefs.setString("name", "x");
  ASSERT_TRUE(prefs.save());

  EXPECT_EQ(nlohmann::json::parse(readText(m_path)), nlohmann::json::parse(R"({
    "version": 1,
    "values": {"GoldCount": {"int": 12}, "PlayerHealth": {"float": 4.5}, "name": {"string": "x"}}
  })"));
}

TEST_F(PrefsTest, LoadsAFileWrittenByHand) {
  // The 2 has no decimal point, as a person might write it; the type name beside it still makes it
  // a float.
  writeText(m_path, R"({"version": 1, "values": {
    "whole": {"float": 2}, "tenth": {"float": 0.1}, "lives": {"int": -3}, "empty": {"string": ""}
  }})");
  LogCapture log;
  const Prefs prefs(m_path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(sameValue(prefs.values().at("whole"), 2.0f));
  EXPECT_TRUE(sameValue(prefs.values().at("tenth"), 0.1f));
  EXPECT_EQ(prefs.getInt("lives"), -3);
  EXPECT_TRUE(prefs.hasKey("empty"));
}

TEST_F(PrefsTest, AbsentKeysAndKeysOfAnotherTypeGiveTheFallback) {
  Prefs prefs;
  prefs.setInt("int", 5);
  prefs.setFloat("float", 2.5f);
  prefs.setString("string", "text");

  EXPECT_EQ(prefs.getInt("int", 9), 5);
  EXPECT_EQ(prefs.getInt("float", 9), 9);
  EXPECT_EQ(prefs.getInt("string", 9), 9);
  EXPECT_EQ(prefs.getInt("absent", 9), 9);
  EXPECT_EQ(prefs.getInt("absent"), 0);

  EXPECT_EQ(prefs.getFloat("float", 0.5f), 2.5f);
  EXPECT_EQ(prefs.getFloat("int", 0.5f), 0.5f);
  EXPECT_EQ(prefs.getFloat("string", 0.5f), 0.5f);
  EXPECT_EQ(prefs.getFloat("absent", 0.5f), 0.5f);
  EXPECT_EQ(prefs.getFloat("absent"), 0.0f);

  EXPECT_EQ(prefs.getString("string", "none"), "text");
  EXPECT_EQ(prefs.getString("int", "none"), "none");
  EXPECT_EQ(prefs.getString("float", "none"), "none");
  EXPECT_EQ(prefs.getString("absent", "none"), "none");
  EXPECT_EQ(prefs.getString("absent"), "");
}

TEST_F(PrefsTest, WritesAreVisibleAtOnceAndReachTheFileOnSave) {
  Prefs prefs(m_path);
  EXPECT_FALSE(prefs.dirty());
  prefs.setInt("GoldCount", 3);
  EXPECT_EQ(prefs.getInt("GoldCount"), 3);
  prefs.setFloat("GoldCount", 1.5f);
  EXPECT_EQ(prefs.getFloat("GoldCount"), 1.5f) << "a write replaces the value and its type";
  EXPECT_EQ(prefs.getInt("GoldCount", -1), -1);
  EXPECT_TRUE(prefs.dirty());
  // A second store reads the file afresh, so it shows the disk and not the memory of the first.
  EXPECT_FALSE(Prefs(m_path).hasKey("GoldCount")) << "nothing reaches the file before save";

  ASSERT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(Prefs(m_path).getFloat("GoldCount"), 1.5f);

  prefs.deleteKey("GoldCount");
  EXPECT_FALSE(prefs.hasKey("GoldCount"));
  EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsTest, DeleteAllThenSaveLeavesAnEmptyStore) {
  Prefs prefs(m_path);
  prefs.setInt("GoldCount", 40);
  prefs.setString("level", "Level2");
  ASSERT_TRUE(prefs.save());

  Prefs reopened(m_path);
  ASSERT_EQ(reopened.values().size(), 2u);
  reopened.deleteAll();
  EXPECT_FALSE(reopened.hasKey("GoldCount"));
  EXPECT_TRUE(reopened.dirty());
  ASSERT_TRUE(reopened.save());

  LogCapture log;
  EXPECT_TRUE(Prefs(m_path).values().empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(fileNames(m_dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreAndSaveCreatesItsDirectory) {
  const fs::path path = m_dir / "data" / "gladefall" / "prefs.json";
  LogCapture log;
  Prefs prefs(path);
  EXPECT_TRUE(prefs.values().empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(path.parent_path())) << "loading creates nothing";

  prefs.setInt("GoldCount", 1);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(path).getInt("GoldCount"), 1);
  EXPECT_EQ(fileNames(path.parent_path()), std::vector<std::string>{"prefs.json"})
      << "the temporary file is gone";
}

TEST_F(PrefsTest, StoreWithoutAFileSavesNothing) {
  Prefs prefs;
  prefs.setInt("GoldCount", 2);
  // With no path there is nothing to write; save reports success and clears the dirty flag all the
  // same.
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.path().empty());
  EXPECT_EQ(prefs.getInt("GoldCount"), 2);
}

TEST_F(PrefsTest, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    std::string name;
    std::string text;
    std::string place; // what the log line must say about where the file went wrong
  };
  // Broken text is placed by line and column, and a wrong entry in well-formed JSON by a JSON
  // pointer. The truncated text has 35 characters in its second line, so the error lies at column
  // 36, just past the end. In a pointer, ~ is written ~0 and / is written ~1, so the key a/b~c
  // shows as a~1b~0c. The int 2147483648 is one more than a signed 32-bit number can hold.
  const std::vector<Case> cases = {
      {"not JSON", "GoldCount=12\n", "line 1 column 1"},
      {"empty", "", "line 1 column 1"},
      {"truncated", "{\"version\": 1,\n\"values\": {\"GoldCount\": {\"int\": 12}",
       "line 2 column 36"},
      {"not UTF-8", "{\"version\": 1, \"values\": {\"name\": {\"string\": \"\xff\"}}}",
       "line 1 column 47"},
      {"array at the top", "[1, 2]", "the top level"},
      {"no version", R"({"values": {}})", "\"/version\""},
      {"newer version", R"({"version": 2, "values": {}})", "\"/version\""},
      {"values not an object", R"({"version": 1, "values": []})", "\"/values\""},
      {"unknown type", R"({"version": 1, "values": {"GoldCount": {"double": 1.5}}})",
       "\"/values/GoldCount\""},
      {"two types", R"({"version": 1, "values": {"GoldCount": {"int": 1, "float": 1.0}}})",
       "\"/values/GoldCount\""},
      {"bare value", R"({"version": 1, "values": {"GoldCount": 12}})", "\"/values/GoldCount\""},
      {"string holding a number", R"({"version": 1, "values": {"name": {"string": 12}}})",
       "\"/values/name/string\""},
      {"int with a fraction", R"({"version": 1, "values": {"GoldCount": {"int": 1.5}}})",
       "\"/values/GoldCount/int\""},
      {"int out of range", R"({"version": 1, "values": {"GoldCount": {"int": 2147483648}}})",
       "\"/values/GoldCount/int\""},
      {"float as a word",
       R"({"version": 1, "values": {"GoldCount": {"int": 1}, "speed": {"float": "fast"}}})",
       "\"/values/speed/float\""},
      {"key needing escapes", R"({"version": 1, "values": {"a/b~c": {"bool": true}}})",
       "\"/values/a~1b~0c\""},
      {"number JSON cannot hold",
       R"({"version": 1, "values": {"GoldCount": {"int": 1}, "PlayerHealth": {"float": 1e400}}})",
       "number overflow"},
      {"nesting too deep",
       R"({"version": 1, "values": )" + std::string(3000, '[') + std::string(3000, ']') + "}",
       "nesting deeper than 1024 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position in the table names the directory, which works because c is a reference; a copy
    // would not point into the table. With a directory each, all cases can expect the suffix 1.
    const fs::path dir = m_dir / std::to_string(&c - cases.data());
    fs::create_directory(dir);
    const fs::path path = dir / "prefs.json";
    writeText(path, c.text);

    LogCapture log;
    Prefs prefs(path);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(fs::exists(path));
    const fs::path aside = corruptName(path, 1);
    EXPECT_EQ(readText(aside), c.text);
    ASSERT_EQ(log.lines().size(), 1u);
    const LogCapture::Line& line = log.lines().front();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(path.string() + ":"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.place), std::string::npos) << line.text;

    prefs.setInt("GoldCount", 3);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(readText(aside), c.text) << "the next save leaves the moved file alone";
    EXPECT_EQ(Prefs(path).getInt("GoldCount"), 3);
  }
}

TEST_F(PrefsTest, TemporaryFilesOfInterruptedSavesAreRemovedOnLoad) {
  // A process that has ended: a save it was making can never be finished.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  // Reaping frees the process id, which from here on stands for a process that is gone.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const auto temporary = [&](const std::string& suffix) {
    fs::path p = m_path;
    p += ".tmp-" + suffix;
    writeText(p, "{\"version\": 1, \"val");
    return p.filename().string();
  };
  writeText(m_path, R"({"version": 1, "values": {"GoldCount": {"int": 5}}})");
  const std::string ended = temporary(std::to_string(child));
  // The running process's own id counts as left over too, unlike that of its parent below, which
  // is another live process.
  const std::string mine = temporary(std::to_string(::getpid()));
  const std::string running = temporary(std::to_string(::getppid()));
  // 12x is not a whole number, so the file is not taken for the temporary of an ended process and
  // stays.
  const std::string notAPid = temporary("12x");
  // Belongs to another store in the same directory; the process is gone, but the file name does
  // not match.
  writeText(m_dir / ("other.json.tmp-" + std::to_string(child)), "not ours");

  LogCapture log;
  const Prefs prefs(m_path);
  EXPECT_EQ(prefs.getInt("GoldCount"), 5);
  std::vector<std::string> kept = {"other.json.tmp-" + std::to_string(child), "prefs.json", notAPid,
                                   running};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(fileNames(m_dir), kept)
      << "only the store's own temporaries of processes that are gone go";
  EXPECT_TRUE(log.contains(ended));
  EXPECT_TRUE(log.contains(mine));
  for (const auto& line : log.lines())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(PrefsTest, MovedAsideFileTakesTheFirstFreeName) {
  writeText(corruptName(m_path, 1), "older");
  // Number 3 is taken but 2 is free: the gap is used, not the number after the highest.
  writeText(corruptName(m_path, 3), "much older");
  writeText(m_path, "{");
  LogCapture log;
  const Prefs prefs(m_path);
  EXPECT_EQ(readText(corruptName(m_path, 1)), "older");
  EXPECT_EQ(readText(corruptName(m_path, 2)), "{");
  EXPECT_EQ(readText(corruptName(m_path, 3)), "much older");
  EXPECT_TRUE(log.contains(corruptName(m_path, 2).string()));
}

TEST_F(PrefsTest, PathThatIsNotAFileIsMovedAside) {
  // A directory in the file's place cannot be read as text, yet it can be renamed, and the path is
  // then free for the save below.
  fs::create_directory(m_path);
  LogCapture log;
  Prefs prefs(m_path);
  EXPECT_TRUE(fs::is_directory(corruptName(m_path, 1)));
  EXPECT_TRUE(log.contains("cannot be read"));
  prefs.setInt("GoldCount", 1);
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(Prefs(m_path).getInt("GoldCount"), 1);
}

TEST_F(PrefsTest, SaveWhereNoDirectoryCanBeMadeFails) {
  // An ordinary file stands where the store's directory would have to be, so creating that
  // directory fails, for root too.
  writeText(m_dir / "file", "");
  const fs::path path = m_dir / "file" / "prefs.json";
  Prefs prefs(path);
  prefs.setInt("GoldCount", 1);
  LogCapture log;
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(prefs.dirty()) << "the values are still unsaved";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().level, LogLevel::Error);
  EXPECT_NE(log.lines().front().text.find(path.string()), std::string::npos);
}

TEST_F(PrefsTest, CommitListenerHearsOfEachSaveThatWroteTheFile) {
  writeText(m_dir / "file", "");
  struct Case {
    std::string name;
    fs::path path; // empty: an in-memory store
    bool heard;
  };
  const Case cases[] = {
      {"a written file", m_path, true},
      {"a failed save", m_dir / "file" / "prefs.json", false},
      {"an in-memory store", {}, false},
  };
  for (const Case& c : cases) {
    Prefs prefs = c.path.empty() ? Prefs() : Prefs(c.path);
    std::vector<std::string> onDisk; // what the file held each time the listener was called
    // Reading the file inside the call shows what it held at that moment, not after save returned.
    prefs.setCommitListener([&] { onDisk.push_back(readText(c.path)); });
    prefs.setInt("UnlockedLvls", 2);
    LogCapture log;
    prefs.save();
    ASSERT_EQ(onDisk.size(), c.heard ? 1u : 0u) << c.name;
    if (!c.heard) continue;
    EXPECT_EQ(Prefs(c.path).getInt("UnlockedLvls"), 2) << "the file is whole before the call";
    EXPECT_NE(onDisk.front().find("UnlockedLvls"), std::string::npos);
    prefs.save();
    EXPECT_EQ(onDisk.size(), 2u) << "every save is heard, with or without changes";
  }
}

// Exit codes of the child in the read-only test.
constexpr int kChildPassed = 0;
constexpr int kChildSaved = 1;
constexpr int kChildNotLogged = 2;
constexpr int kChildCouldNotLoad = 3;
constexpr int kChildCannotDropRoot = 4;

TEST_F(PrefsTest, SaveIntoADirectoryThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  Prefs original(m_path);
  original.setInt("GoldCount", 1);
  ASSERT_TRUE(original.save());
  const std::string before = readText(m_path);
  // Without write permission on the directory no file can be created or renamed in it; reading
  // still works.
  fs::permissions(m_dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  // Root writes anywhere, so the save runs in a child that gives root up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because once the user id is given up the process may no longer change
    // its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(kChildCannotDropRoot);
    Prefs prefs(m_path);
    if (prefs.getInt("GoldCount") != 1) ::_exit(kChildCouldNotLoad);
    prefs.setInt("GoldCount", 2);
    LogCapture log;
    // Results travel as exit codes, since a failed expectation in the child would not reach the
    // parent.
    if (prefs.save()) ::_exit(kChildSaved);
    ::_exit(log.contains("cannot save " + m_path.string()) ? kChildPassed : kChildNotLogged);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kChildCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
  ASSERT_EQ(WEXITSTATUS(status), kChildPassed)
      << "1: save succeeded, 2: no error logged, 3: the child could not read the store";
  EXPECT_EQ(readText(m_path), before);
  EXPECT_EQ(fileNames(m_dir), std::vector<std::string>{"prefs.json"});
}

// One complete state of the crash test's store: every key tells which save wrote it.
constexpr int kCrashKeys = 100;

// The length runs from 1 to 97 and grows by 7 letters per round until it wraps; the letter depends
// on k alone. Key 3 has 1 + (7 + 3) % 97 = 11 times d in round 1 and 18 times d in round 2.
std::string crashName(int round, int k) {
  return std::string(1 + (round * 7 + k) % 97, 'a' + k % 26);
}

// Values are computed from round and k, so a reader can work them out again from the stored round.
// In round 2, key 5 gets gold 205 and health 2 + 0.25 * 5 = 3.25.
void writeState(Prefs& prefs, int round) {
  prefs.setInt("round", round);
  for (int k = 0; k < kCrashKeys; ++k) {
    const std::string n = std::to_string(k);
    prefs.setInt("gold" + n, round * kCrashKeys + k);
    prefs.setFloat("health" + n, static_cast<float>(round) + 0.25f * k);
    // Lengths change from save to save, so a torn file cannot pass for a whole one.
    prefs.setString("name" + n, crashName(round, k));
  }
}

// Loads the store and checks that it holds one whole state, written at `minRound` or later.
::testing::AssertionResult holdsWholeState(const fs::path& path, int minRound) {
  LogCapture log;
  const Prefs prefs(path);
  // Removing a temporary file of a killed save is logged as information; anything else is wrong.
  for (const auto& line : log.lines())
    if (line.level != LogLevel::Info || line.text.find(".tmp-") == std::string::npos)
      return ::testing::AssertionFailure() << line.text;
  // A missing round gives -1, which is below the rounds the callers expect and so fails.
  const int round = prefs.getInt("round", -1);
  if (round < minRound)
    return ::testing::AssertionFailure() << "round " << round << ", expected " << minRound << "+";
  // One round plus three values for each of 100 keys make 301; another count means the state is
  // not whole.
  if (prefs.values().size() != 1u + 3u * kCrashKeys)
    return ::testing::AssertionFailure() << prefs.values().size() << " keys";
  for (int k = 0; k < kCrashKeys; ++k) {
    const std::string n = std::to_string(k);
    if (prefs.getInt("gold" + n, -1) != round * kCrashKeys + k ||
        prefs.getFloat("health" + n, -1.0f) != static_cast<float>(round) + 0.25f * k ||
        prefs.getString("name" + n) != crashName(round, k))
      return ::testing::AssertionFailure() << "key " << k << " is not from round " << round;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(PrefsTest, KilledWhileSavingLeavesAWholeFile) {
  // Readers meanwhile see whole files too, which catches a torn write far more often than the
  // one moment of the kill can.
  constexpr int kSavesBeforeKill = 25;
  constexpr int kKills = 5;
  {
    Prefs prefs(m_path);
    writeState(prefs, 0);
    ASSERT_TRUE(prefs.save());
  }
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // Taken from the file, since the killed child may have saved further than the parent counted.
    const int firstRound = Prefs(m_path).getInt("round") + 1;
    // The child writes one byte per finished save and the parent reads them, which tells it how
    // far the child surely is.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Save without pause, reporting each save, until killed.
      ::close(pipeFds[0]);
      Prefs prefs(m_path);
      for (int round = firstRound; round < firstRound + 1'000'000; ++round) {
        writeState(prefs, round);
        // The byte goes out after save has returned, so a byte received stands for a finished
        // save.
        if (!prefs.save() || ::write(pipeFds[1], "s", 1) != 1) ::_exit(1);
      }
      ::_exit(1);
    }
    ::close(pipeFds[1]);
    int reported = 0;
    char byte;
    // With the parent's own writing end closed, read returns 0 if the child dies early instead of
    // waiting for ever.
    while (reported < kSavesBeforeKill && ::read(pipeFds[0], &byte, 1) == 1) {
      ++reported;
      // After the first byte the file holds at least firstRound; the child does not wait, so it
      // may be newer. Loading here leaves the child's temporary file alone, as its process still
      // runs.
      EXPECT_TRUE(holdsWholeState(m_path, firstRound + reported - 1)) << "while saving";
    }
    ::kill(child, SIGKILL);
    ::close(pipeFds[0]);
    int status = 0;
    // The child must be reaped before the next load: until then its process id still exists, and
    // that load is to clear the temporary files of ended processes.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(reported, kSavesBeforeKill) << "the child stopped saving";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(holdsWholeState(m_path, firstRound + kSavesBeforeKill - 1)) << "after the kill";
    // The load above also removed what the killed save left behind.
    EXPECT_EQ(fileNames(m_dir), std::vector<std::string>{"prefs.json"});
  }
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
  // A null value unsets the variable, an empty one sets it to nothing; the two are different cases
  // in the test below. The name is kept as a pointer, so it must outlive the object, as a literal
  // does.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    // Copied into a string, because the pointer from getenv may stop being valid once the variable
    // is set.
    if (const char* old = std::getenv(name)) m_old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means there was no variable before, so it is removed again and not left
  // empty.
  ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(PrefsDefaultPath, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* dataHome;
    fs::path expected;
  };
  // An empty variable counts as unset, so both lead to the path under the home directory.
  const std::vector<Case> cases = {
      {"/srv/data", "/srv/data/gladefall/prefs.json"},
      {"", "/home/player/.local/share/gladefall/prefs.json"},
      {nullptr, "/home/player/.local/share/gladefall/prefs.json"},
  };
  const ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
    const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(Prefs::defaultPath(), c.expected);
  }
}

} // namespace
} // namespace gf
