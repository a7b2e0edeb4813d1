// Every input that once crashed, hung or was taken wrongly, replayed through the reader the
// fuzzers feed. A case named refused-* must be refused with a LoadError; loaded-* must load and
// play its frames. Crashes and sanitizer reports fail the run; a hang trips the test timeout.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "fuzz/readers.hpp"
#include "tests/support/case_name.hpp"

// The readers are listed by name.
namespace gf::fuzz {
using gftest::PrintTo;
}

namespace {

namespace fs = std::filesystem;
using gf::fuzz::Outcome;

const fs::path kCases = fs::path(GLADEFALL_SOURCE_DIR) / "tests" / "regressions";

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> casesOf(const std::string& reader) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCases / reader))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class Regressions : public ::testing::TestWithParam<gf::fuzz::Reader> {};

TEST_P(Regressions, EveryCaseEndsAsItsNameSays) {
  const gf::fuzz::Reader& reader = GetParam();
  const std::vector<fs::path> files = casesOf(reader.name);
  ASSERT_FALSE(files.empty()) << "no cases for " << reader.name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string name = file.filename().string();
    const bool wantsRefusal = name.starts_with("refused-");
    ASSERT_TRUE(wantsRefusal || name.starts_with("loaded-")) << "name cases refused-* or loaded-*";
    gf::LogCapture log;
    Outcome outcome = Outcome::Loaded;
    EXPECT_NO_THROW(outcome = reader.feed(readBytes(file)));
    EXPECT_EQ(outcome, wantsRefusal ? Outcome::Refused : Outcome::Loaded);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Regressions, ::testing::ValuesIn(gf::fuzz::readers()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
