#include "engine/io/json_file.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/load_error.hpp"

namespace gf {

nlohmann::json parseJson(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    const std::size_t colon = what.find("syntax error");
    if (colon != std::string::npos) what = what.substr(colon);
    throw LoadError(file, "line " + std::to_string(line) + " column " + std::to_string(column),
                    "malformed JSON: " + what);
  }
}

nlohmann::json readJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path.string(), "", "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return parseJson(text.str(), path.string());
}

} // namespace gf
