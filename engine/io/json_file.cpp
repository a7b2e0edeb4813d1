#include "engine/io/json_file.hpp"

#include <fstream>
#include <sstream>

namespace gf {
namespace {

using nlohmann::json;

// "line L column C" of the byte at `offset`.
std::string placeOf(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  const std::size_t end = std::min(offset, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

// The offset of the bracket that opens nesting level `kMaxJsonDepth + 1`, or npos.
std::size_t tooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// The library's parser, keeping the byte offset of the error: a number out of range is reported
// through the same hook as a syntax error but its exception carries no place.
class Parser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
  using json_sax_dom_parser::json_sax_dom_parser;
  template <class Exception>
  bool parse_error(std::size_t offset, const std::string& token, const Exception& e) {
    // `offset` counts the character that broke the syntax; a number out of range has been read
    // whole, so its place is where the number starts.
    if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
      errorOffset = offset > token.size() ? offset - token.size() : 0;
    else
      errorOffset = offset > 0 ? offset - 1 : 0;
    message = e.what();
    return false;
  }
  std::size_t errorOffset = 0;
  std::string message;
};

// The library's text without its "[json.exception.parse_error.101] parse error at ...: " prefix.
std::string plainMessage(const std::string& what) {
  for (const char* start : {"syntax error", "number overflow", "] "}) {
    const std::size_t at = what.find(start);
    if (at != std::string::npos) return what.substr(std::string_view(start) == "] " ? at + 2 : at);
  }
  return what;
}

} // namespace

json parseJson(const std::string& text, const std::string& file) {
  if (const std::size_t deep = tooDeep(text); deep != std::string::npos)
    throw LoadError(file, placeOf(text, deep),
                    "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  json result;
  Parser parser(result, false);
  if (json::sax_parse(text, &parser)) return result;
  throw LoadError(file, placeOf(text, parser.errorOffset),
                  "malformed JSON: " + plainMessage(parser.message));
}

json readJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path.string(), "", "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return parseJson(text.str(), path.string());
}

LoadError jsonError(const std::string& file, const json::exception& e) {
  return LoadError(file, "", plainMessage(e.what()));
}

} // namespace gf
