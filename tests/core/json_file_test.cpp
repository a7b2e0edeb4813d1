/*
 * Checks that JSON that cannot be read ends in a load error naming the file and the reason,
 * whether the parser refuses the text or a reader asks for a value that is absent. Nesting is
 * tested on both sides of its limit.
 */
#include <gtest/gtest.h>

#include "engine/io/json_file.hpp"

namespace gf {
namespace {

std::string nested(int depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

struct Refusal {
  const char* what;
  std::string text;
  const char* place;
  const char* message;
};

TEST(JsonFile, EveryErrorOfTheLibraryIsARefusalWithItsPlace) {
  // In the last case the object is level 1, so the 1024th bracket opens level 1025; six characters
  // stand before the first bracket, which puts that one in column 6 + 1024 = 1030.
  const std::vector<Refusal> cases = {
      {"syntax", "{\n  \"a\": }", "line 2 column 8", "malformed JSON: syntax error"},
      {"number overflow", "{\"a\": [1,\n 1e400]}", "line 2 column 2", "number overflow"},
      {"negative overflow", "-1e999", "line 1 column 1", "number overflow"},
      {"too deep", "{\"a\": " + nested(kMaxJsonDepth) + "}", "line 1 column 1030",
       "nesting deeper than 1024 levels"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parseJson(c.text, "f.json");
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "f.json");
      EXPECT_EQ(e.place(), c.place);
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
    }
  }
}

TEST(JsonFile, NestingUpToTheLimitAndBracketsInStringsAreFine) {
  // 1024 opening brackets, the 1 and 1024 closing ones make 2049 characters in the compact dump.
  EXPECT_EQ(parseJson(nested(kMaxJsonDepth, "1"), "f.json").dump().size(), 2u * kMaxJsonDepth + 1);
  // Brackets and escaped quotes inside strings are no nesting.
  const std::string inStrings = nested(kMaxJsonDepth - 1, "\"[[[[\\\"[[[{{{\"");
  EXPECT_NO_THROW(parseJson(inStrings, "f.json"));
}

TEST(JsonFile, ReadersErrorsBecomeTheFilesRefusal) {
  const nlohmann::json j = nlohmann::json::parse(R"({"a": [1]})");
  try {
    // Index 5 of a one-element array makes the library throw inside the callback.
    readingJson("f.json", [&] { return j.at("a").at(5).get<int>(); });
    ADD_FAILURE() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "f.json");
    EXPECT_NE(e.message().find("out of range"), std::string::npos) << e.message();
  }
  EXPECT_EQ(readingJson("f.json", [&] { return j.at("a").at(0).get<int>(); }), 1);
}

} // namespace
} // namespace gf
