/*
 * Builds sprites from JSON recipes and keeps them for the whole process. A load turns the name
 * into a path, looks in the cache, and only then reads the file and hands it to RecipeReader. The
 * reader settles the size first, paints shapes in their listed order, lays the character grid on
 * top, checks the border and flattens the pixels to bytes. A bad part throws before the sprite is
 * cached. Sprites added from code sit in a second map, which is searched by name before the
 * recipes.
 */
#include "engine/render/sprite.hpp"

#include <cstdio>
#include <map>
#include <set>

#include "engine/core/engine.hpp"
#include "engine/io/json_file.hpp"

namespace gf {
namespace {

constexpr int kMaxSide = 4096;
// build refuses a key that is not in this set, so a new recipe key has to be added here as well as
// read there.
const std::set<std::string> kRecipeKeys = {"pixelsPerUnit", "pivot",  "palette", "pixels",
                                           "size",          "shapes", "border"};
const std::set<std::string> kShapeKinds = {"rect", "circle", "triangle"};

// The defaults are fully clear, which lets a new pixel buffer start out transparent.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// Reads recipe parts, failing with the file and the JSON pointer.
class RecipeReader {
public:
  // Holds a reference to the JSON and not a copy, so the document has to outlive the reader.
  RecipeReader(const json& j, std::string file) : m_j(j), m_file(std::move(file)) {}

  SpriteRef build(const std::string& name);

private:
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
    throw LoadError(m_file, pointer, message);
  }
  Rgba colour(const json& v, const std::string& pointer) const;
  std::vector<float> numbers(const json& v, std::size_t count, const std::string& pointer) const;
  void readGrid(Sprite& s, std::vector<Rgba>& px) const;
  void drawShape(const Sprite& s, std::vector<Rgba>& px, const json& shape,
                 const std::string& pointer) const;

  const json& m_j;
  std::string m_file;
};

Rgba RecipeReader::colour(const json& v, const std::string& pointer) const {
  if (v.is_null() || v == "transparent") return {};
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    unsigned r, g, b, a = 255;
    // %2x is content with a single hex digit, so the count of conversions is not enough. For
    // "#12345g" sscanf still reports 3, but %n stores 6, which differs from the length 7, and the
    // text is refused.
    int used = 0;
    const bool ok =
        (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4);
    if (ok && used == static_cast<int>(s.size()))
      return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)};
  }
  fail(pointer, "expected a colour \"#rrggbb\", \"#rrggbbaa\", \"transparent\" or null");
}

std::vector<float> RecipeReader::numbers(const json& v, std::size_t count,
                                         const std::string& pointer) const {
  if (!v.is_array() || v.size() != count)
    fail(pointer, "expected an array of " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const json& e : v) {
    if (!e.is_number()) fail(pointer, "expected an array of " + std::to_string(count) + " numbers");
    // A FieldError from finiteFloat goes out again through fail, which adds the file and the
    // pointer.
    try {
      out.push_back(finiteFloat(e));
    } catch (const FieldError& error) {
      fail(pointer, error.what());
    }
  }
  return out;
}

// Relies on build having checked that the rows are strings of equal length and that px holds width
// * height entries; the index y * width + x is not tested here.
void RecipeReader::readGrid(Sprite& s, std::vector<Rgba>& px) const {
  // The palette: one character per colour; '.' and ' ' are clear unless it says otherwise.
  std::map<char, Rgba> palette = {{'.', {}}, {' ', {}}};
  if (m_j.contains("palette")) {
    const json& p = m_j["palette"];
    if (!p.is_object()) fail("/palette", "expected an object of \"character\": colour");
    for (const auto& [key, value] : p.items()) {
      const std::string at = "/palette/" + key;
      // The size counts bytes, so a character that takes two or more bytes in UTF-8 is refused
      // too.
      if (key.size() != 1) fail(at, "palette keys are single characters");
      palette[key[0]] = colour(value, at);
    }
  }
  const json& rows = m_j["pixels"];
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::string at = "/pixels/" + std::to_string(y);
    const std::string row = rows[y].get<std::string>();
    for (std::size_t x = 0; x < row.size(); ++x) {
      auto it = palette.find(row[x]);
      if (it == palette.end())
        fail(at, "column " + std::to_string(x + 1) + ": '" + row[x] + "' is not in the palette");
      // Clear grid cells leave the shapes below them visible.
      if (it->second.a != 0) px[y * s.width + x] = it->second;
    }
  }
}

// Tests a point against a shape whose numbers drawShape has already counted. A rect includes its
// low edges and leaves out its high ones, so two rects side by side do not both claim a point on
// the shared edge. A circle includes its rim. Any other kind is taken as a triangle and reads six
// numbers.
bool inside(const std::string& kind, const std::vector<float>& n, float x, float y) {
  if (kind == "rect") return x >= n[0] && x < n[0] + n[2] && y >= n[1] && y < n[1] + n[3];
  if (kind == "circle") return (x - n[0]) * (x - n[0]) + (y - n[1]) * (y - n[1]) <= n[2] * n[2];
  // The sign tells on which side of the line from corner a to corner b the point lies. Corners
  // (0,0), (4,0), (0,4) and the point (1,1) give 4, 8 and 4, so it is inside. Listing the corners
  // the other way round turns all three signs, hence the second test for values of 0 or less.
  auto side = [&](int a, int b) {
    return (n[2 * b] - n[2 * a]) * (y - n[2 * a + 1]) -
           (n[2 * b + 1] - n[2 * a + 1]) * (x - n[2 * a]);
  };
  const float d0 = side(0, 1), d1 = side(1, 2), d2 = side(2, 0);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

void RecipeReader::drawShape(const Sprite& s, std::vector<Rgba>& px, const json& shape,
                             const std::string& pointer) const {
  if (!shape.is_object()) fail(pointer, "expected a shape object");
  std::string kind;
  for (const auto& [key, value] : shape.items()) {
    if (key == "color") continue;
    // A second shape key fails here because kind is already set, so one object draws exactly one
    // shape.
    if (!kShapeKinds.contains(key) || !kind.empty())
      fail(pointer + "/" + key, "expected one shape: \"rect\", \"circle\" or \"triangle\"");
    kind = key;
  }
  if (kind.empty()) fail(pointer, "expected one shape: \"rect\", \"circle\" or \"triangle\"");
  // A rect takes x, y, width and height, a circle its centre and radius, a triangle three x, y
  // pairs.
  const std::size_t count = kind == "rect" ? 4 : kind == "circle" ? 3 : 6;
  const std::vector<float> n = numbers(shape[kind], count, pointer + "/" + kind);
  if (!shape.contains("color")) fail(pointer, "a shape needs a \"color\"");
  // Shapes replace the pixels they cover, so a clear shape cuts a hole.
  const Rgba c = colour(shape["color"], pointer + "/color");
  // Each pixel is tested at its centre, so a circle at (2, 2) with radius 1 covers the four pixels
  // around that point. The loops stay within the sprite, so the parts of a shape that reach
  // outside it are simply not drawn.
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (inside(kind, n, x + 0.5f, y + 0.5f)) px[y * s.width + x] = c;
}

SpriteRef RecipeReader::build(const std::string& name) {
  if (!m_j.is_object()) fail("/", "expected a sprite recipe object");
  for (const auto& [key, value] : m_j.items())
    if (!kRecipeKeys.contains(key)) fail("/" + key, "unknown key '" + key + "'");

  auto s = std::make_shared<Sprite>();
  s->name = name;
  if (m_j.contains("pixelsPerUnit")) {
    const json& v = m_j["pixelsPerUnit"];
    if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 1e6)
      fail("/pixelsPerUnit", "expected a number above 0, at most 1e6");
    s->pixelsPerUnit = v.get<float>();
  }
  if (m_j.contains("pivot")) {
    const std::vector<float> p = numbers(m_j["pivot"], 2, "/pivot");
    s->pivot = {p[0], p[1]};
  }

  // 1. The size: the grid's, or "size" for shapes alone.
  if (m_j.contains("pixels")) {
    const json& rows = m_j["pixels"];
    if (!rows.is_array() || rows.empty()) fail("/pixels", "expected an array of rows");
    for (std::size_t y = 0; y < rows.size(); ++y) {
      const std::string at = "/pixels/" + std::to_string(y);
      if (!rows[y].is_string()) fail(at, "expected a row of palette characters");
      const int w = static_cast<int>(rows[y].get<std::string>().size());
      // The first row sets the width that the later ones have to match. An empty first row gives
      // 0, which the size check below refuses.
      if (y == 0)
        s->width = w;
      else if (w != s->width)
        fail(at, "row has " + std::to_string(w) + " characters, the first row has " +
                     std::to_string(s->width));
    }
    s->height = static_cast<int>(rows.size());
    if (m_j.contains("size")) fail("/size", "a grid sets the size; leave \"size\" out");
  } else if (m_j.contains("size")) {
    const std::vector<float> n = numbers(m_j["size"], 2, "/size");
    // Checked before the cast: a side beyond an int's range has no int value.
    const auto side = [](float v) { return v >= 1 && v <= kMaxSide ? static_cast<int>(v) : 0; };
    s->width = side(n[0]);
    s->height = side(n[1]);
    // Only sides that passed the range test are checked for a fraction: 2.5 was cut to 2 and fails
    // here, while 5000 became 0 and is left to the range check below.
    if (s->width > 0 && s->height > 0 && (n[0] != s->width || n[1] != s->height))
      fail("/size", "expected whole pixel counts");
  } else {
    fail("/", "a recipe needs \"pixels\" (a grid) or \"size\" with \"shapes\"");
  }
  if (s->width < 1 || s->height < 1 || s->width > kMaxSide || s->height > kMaxSide)
    fail(m_j.contains("pixels") ? "/pixels" : "/size",
         "the size must be 1 to " + std::to_string(kMaxSide) + " pixels a side");

  // 2. Shapes first, then the grid on top.
  std::vector<Rgba> px(static_cast<std::size_t>(s->width) * s->height);
  if (m_j.contains("shapes")) {
    const json& shapes = m_j["shapes"];
    if (!shapes.is_array()) fail("/shapes", "expected an array of shapes");
    for (std::size_t i = 0; i < shapes.size(); ++i)
      drawShape(*s, px, shapes[i], "/shapes/" + std::to_string(i));
  }
  if (m_j.contains("pixels"))
    readGrid(*s, px);
  else if (m_j.contains("palette"))
    fail("/palette", "a palette needs a \"pixels\" grid");

  // 3. The border of sliced and tiled drawing: [left, top, right, bottom] pixels.
  if (m_j.contains("border")) {
    const std::vector<float> b = numbers(m_j["border"], 4, "/border");
    for (float v : b)
      if (v < 0 || v != static_cast<int>(v)) fail("/border", "expected whole pixel counts from 0");
    s->border = {static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<int>(b[2]),
                 static_cast<int>(b[3])};
    // Borders may meet: 8 and 8 on a sprite 16 pixels wide pass, and axisSpans then finds a middle
    // of no pixels and leaves it out.
    if (s->border.left + s->border.right > s->width || s->border.top + s->border.bottom > s->height)
      fail("/border", "the border is wider or taller than the sprite");
  }

  s->rgba.reserve(px.size() * 4);
  for (const Rgba& p : px)
    s->rgba.insert(s->rgba.end(), {p.r, p.g, p.b, p.a});
  return s;
}

// Entries are shared pointers, so a cached sprite lives on after the last component showing it
// lets go.
struct Cache {
  std::map<std::string, SpriteRef, std::less<>> files; // by recipe path
  std::map<std::string, SpriteRef, std::less<>> added; // by name
};

Cache& cache() {
  static Cache c;
  return c;
}

} // namespace

// A position outside the sprite gives a clear colour instead of reading past the buffer. Inside,
// pixel (3, 2) of a sprite 16 wide starts at byte (2 * 16 + 3) * 4 = 140.
Color Sprite::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SpriteRef buildSprite(const json& j, const std::string& name, const std::string& file) {
  return readingJson(file, [&] { return RecipeReader(j, file).build(name); });
}

SpriteRef SpriteLibrary::load(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path file = dir / (name + ".json");
  // The normal form makes different spellings of one path, such as "a/./b" and "a/b", share an
  // entry.
  const std::string key = file.lexically_normal().string();
  auto& files = cache().files;
  if (auto it = files.find(key); it != files.end()) return it->second;
  if (name.empty() || name.find("..") != std::string::npos)
    throw LoadError(key, "", "not a sprite name: '" + name + "'");
  // A throw from reading or building skips the emplace, so the next call for this name tries
  // again.
  SpriteRef s = buildSprite(readJsonFile(file), name, key);
  files.emplace(key, s);
  return s;
}

SpriteRef SpriteLibrary::get(const Engine& engine, const std::string& name) {
  auto& added = cache().added;
  if (auto it = added.find(name); it != added.end()) return it->second;
  return load(engine.project().contentDir() / "sprites", name);
}

// The sprite must not be null, as its name is read at once. A second sprite of the same name
// replaces the first for later lookups, while holders of the old one keep it.
void SpriteLibrary::add(SpriteRef sprite) {
  const std::string name = sprite->name;
  cache().added[name] = std::move(sprite);
}

void FieldTraits<SpriteRef>::read(const json& j, SpriteRef& v, LoadContext& ctx) {
  readNamedAsset(j, v, ctx, "sprite",
                 [](Engine& e, const std::string& name) { return SpriteLibrary::get(e, name); });
}

} // namespace gf
