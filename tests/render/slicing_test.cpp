/*
 * Checks how a sprite is cut into pieces to fill an area, first as numbers and then as pixels. The
 * SlicePieces tests call slicePieces directly on sprites built in memory and compare the count,
 * position and texture coordinates of the pieces. The SlicedDrawing test writes a sheet and a
 * scene to a temporary folder, loads them through a full engine and probes the rendered picture,
 * so world sprites and a canvas panel are covered by the same sheet. Areas count y upwards, while
 * texture v runs downwards from the sprite's top row.
 */
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/slicing.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

// Sets size and border but no pixels, which is enough for cutting by geometry. Tiles of such a
// sprite are not merged: 4x4 over a 10 wide area stays 3 pieces.
Sprite sheet(int width, int height, Sprite::Border border) {
  Sprite s;
  s.width = width;
  s.height = height;
  s.border = border;
  return s;
}

struct Rect {
  Vec2 min, max, uvMin, uvMax;
};

TEST(SlicePieces, CornersStayEdgesStretchOrRepeatAndTheLastTileIsCut) {
  struct Case {
    const char* what;
    Sprite sprite;
    DrawMode mode;
    Vec2 size;
    // Area units per sprite pixel: at 1/16 a 16 pixel border is one unit wide, so 5x3 units hold 5
    // by 3 tiles, 15 pieces.
    float unit;
    std::size_t count;
    // Pieces run left to right in rows from the bottom. In the 15 piece case a row has five, so
    // index 7 is row 1, column 2, the rectangle (2, 1) to (3, 2).
    std::vector<std::pair<std::size_t, Rect>> probes; // piece index and its rectangle
  };
  const float third = 1.0f / 3, twoThirds = 2.0f / 3;
  // Sliced 10 wide with borders of 2 leaves a middle of 6. Sliced 2 wide cannot hold both borders,
  // so each shrinks to 1 while keeping its full third of the texture, and the empty middle column
  // gives no pieces: 2 by 3 is 6. Tiled 10 wide with a 4 wide sprite puts tiles at 0, 4 and 8; the
  // last is 2 wide and its u stops at 0.5.
  const Case cases[] = {
      {"simple ignores the border",
       sheet(6, 6, {2, 2, 2, 2}),
       DrawMode::Simple,
       {10, 4},
       1,
       1,
       {{0, {{0, 0}, {10, 4}, {0, 0}, {1, 1}}}}},
      {"sliced: nine pieces, the middle stretched",
       sheet(6, 6, {2, 2, 2, 2}),
       DrawMode::Sliced,
       {10, 10},
       1,
       9,
       {{0, {{0, 0}, {2, 2}, {0, twoThirds}, {third, 1}}},
        {4, {{2, 2}, {8, 8}, {third, third}, {twoThirds, twoThirds}}},
        {8, {{8, 8}, {10, 10}, {twoThirds, 0}, {1, third}}}}},
      {"sliced corners wider than the area share it",
       sheet(6, 6, {2, 2, 2, 2}),
       DrawMode::Sliced,
       {2, 10},
       1,
       6,
       {{0, {{0, 0}, {1, 2}, {0, twoThirds}, {third, 1}}},
        {1, {{1, 0}, {2, 2}, {twoThirds, twoThirds}, {1, 1}}}}},
      {"tiled without a border repeats the whole sprite, the last one cut",
       sheet(4, 4, {}),
       DrawMode::Tiled,
       {10, 4},
       1,
       3,
       {{1, {{4, 0}, {8, 4}, {0, 0}, {1, 1}}}, {2, {{8, 0}, {10, 4}, {0, 0}, {0.5f, 1}}}}},
      {"a tile sheet: corners, repeated edges and fill",
       sheet(48, 48, {16, 16, 16, 16}),
       DrawMode::Tiled,
       {5, 3},
       1.0f / 16,
       15,
       {{0, {{0, 0}, {1, 1}, {0, twoThirds}, {third, 1}}},
        {2, {{2, 0}, {3, 1}, {third, twoThirds}, {twoThirds, 1}}},
        {7, {{2, 1}, {3, 2}, {third, third}, {twoThirds, twoThirds}}},
        {14, {{4, 2}, {5, 3}, {twoThirds, 0}, {1, third}}}}},
      {"an empty area draws nothing", sheet(4, 4, {}), DrawMode::Tiled, {0, 4}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SlicePiece> pieces = slicePieces(c.sprite, c.mode, c.size, c.unit);
    // Fatal, because the probes below index into pieces.
    ASSERT_EQ(pieces.size(), c.count);
    for (const auto& [i, r] : c.probes) {
      SCOPED_TRACE(i);
      const SlicePiece& p = pieces[i];
      EXPECT_NEAR(p.min.x, r.min.x, 1e-5);
      EXPECT_NEAR(p.min.y, r.min.y, 1e-5);
      EXPECT_NEAR(p.max.x, r.max.x, 1e-5);
      EXPECT_NEAR(p.max.y, r.max.y, 1e-5);
      EXPECT_NEAR(p.uvMin.x, r.uvMin.x, 1e-5);
      EXPECT_NEAR(p.uvMin.y, r.uvMin.y, 1e-5);
      EXPECT_NEAR(p.uvMax.x, r.uvMax.x, 1e-5);
      EXPECT_NEAR(p.uvMax.y, r.uvMax.y, 1e-5);
    }
  }
}

TEST(SlicePieces, AHugeAreaStretchesItsTilesInsteadOfDrawingMillions) {
  // One unit per tile would need a million pieces; the single piece has to reach the full width.
  const std::vector<SlicePiece> pieces = slicePieces(sheet(1, 1, {}), DrawMode::Tiled, {1e6, 1}, 1);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_FLOAT_EQ(pieces[0].max.x, 1e6);
}

/// A sprite of `rows` (top first), one grey level per character.
Sprite grid(std::vector<std::string> rows, Sprite::Border border) {
  // Needs at least one row, and rows of equal length, since the width comes from the first. Each
  // character's code is the grey of one opaque pixel, so equal letters mean equal pixels.
  Sprite s = sheet(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), border);
  for (const std::string& row : rows)
    for (char c : row)
      s.rgba.insert(s.rgba.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c),
                                   static_cast<std::uint8_t>(c), 255});
  return s;
}

TEST(SlicePieces, ATiledMiddleThatRepeatsTheSamePixelsIsOneStretchedPiece) {
  struct Case {
    const char* what;
    Sprite sprite;
    Vec2 size;
    std::size_t count;
  };
  // The sprites are 2 wide, so 6 units hold three columns. In the first case the top border takes
  // 1 of the 5 units and the alike rows fill the other 4 as one piece: 2 rows of 3 make 6. With
  // differing rows those 4 units need two tiles of 2, so 3 rows of 3 make 9.
  const Case cases[] = {
      // A backdrop: a silhouette on top, plain rows below; the plain rows stretch down.
      {"alike rows below a top border", grid({"ab", "cd", "cd"}, {0, 1, 0, 0}), {6, 5}, 6},
      {"rows that differ stay tiles", grid({"ab", "cd", "dc"}, {0, 1, 0, 0}), {6, 5}, 9},
      {"alike columns", grid({"aa", "cc", "dd"}, {}), {6, 6}, 2},
      {"a plain sprite is one piece", grid({"aa", "aa"}, {}), {6, 6}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SlicePiece> pieces = slicePieces(c.sprite, DrawMode::Tiled, c.size, 1);
    EXPECT_EQ(pieces.size(), c.count);
    // Whatever the pieces, they cover the area once.
    float area = 0;
    for (const SlicePiece& p : pieces)
      area += (p.max.x - p.min.x) * (p.max.y - p.min.y);
    EXPECT_NEAR(area, c.size.x * c.size.y, 1e-4);
  }
}

// A 3x3 sheet, one colour per tile: top row a b c, middle d e f, bottom g h i.
const char* const kSheet = R"({"pixelsPerUnit": 1, "border": [1, 1, 1, 1],
  "palette": {"a": "#ff0000", "b": "#00ff00", "c": "#0000ff", "d": "#ffff00", "e": "#00ffff",
              "f": "#ff00ff", "g": "#ffffff", "h": "#808080", "i": "#800000"},
  "pixels": ["abc", "def", "ghi"]})";

Color hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

TEST(SlicedDrawing, GroundBoxesAndPanelsShowCornerEdgeAndFillTiles) {
  test::TempDir dir;
  dir.write("sprites/sheet.json", kSheet);
  // The camera shows 72 pixels per unit around the screen's centre (640, 360).
  const std::string scene = dir.write("scenes/s.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#000000"}}]},
    {"name": "Ground", "position": [-4, 0], "components": [{"type": "SpriteRenderer",
      "fields": {"sprite": "sheet", "drawMode": "Tiled", "size": [5, 3]}}]},
    {"name": "Mirrored", "position": [4, 0], "components": [{"type": "SpriteRenderer",
      "fields": {"sprite": "sheet", "drawMode": "Tiled", "size": [5, 3], "flipX": true}}]},
    {"name": "Ledge", "position": [-4, -3.5], "components": [{"type": "SpriteRenderer",
      "fields": {"sprite": "sheet", "drawMode": "Sliced", "size": [5, 2]}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "anchoredPosition": [900, 500], "sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"sprite": "sheet", "drawMode": "Sliced",
          "pixelScale": 20}}]}]}]})")
                                .string();
  Project project;
  project.setContentDir(dir.path());
  Engine engine(project);
  installModules(engine);
  ASSERT_TRUE(engine.scenes().loadNow(scene));
  engine.runFrame(1.0f / 60);
  const Picture p = engine.module<RenderModule>()->renderOffscreen(engine);
  // Ground covers x -6.5..-1.5 and y -1.5..1.5 in tiles of one unit, so whole coordinates hit tile
  // centres: world(-6, -1) is pixel (208, 288).
  auto world = [](float x, float y) {
    return std::pair{static_cast<int>(640 + 72 * x), static_cast<int>(360 + 72 * y)};
  };
  struct Probe {
    const char* what;
    std::pair<int, int> at;
    unsigned rgb;
  };
  // The ledge is two units high, which its top and bottom borders use up, so it has no middle row.
  // The panel's borders are 20 pixels, so (905, 505) is in its corner, and x 1105 is beyond its
  // right edge at 1100.
  const Probe probes[] = {
      {"ground: bottom-left corner", world(-6, -1), 0xffffff},
      {"ground: bottom edge repeats", world(-5, -1), 0x808080},
      {"ground: bottom edge repeats", world(-3, -1), 0x808080},
      {"ground: bottom-right corner", world(-2, -1), 0x800000},
      {"ground: left edge", world(-6, 0), 0xffff00},
      {"ground: fill", world(-4, 0), 0x00ffff},
      {"ground: top-left corner", world(-6, 1), 0xff0000},
      {"ground: top edge", world(-4, 1), 0x00ff00},
      {"ground: top-right corner", world(-2, 1), 0x0000ff},
      {"mirrored: its left shows the right corner", world(2, 1), 0x0000ff},
      {"mirrored: its right shows the left corner", world(6, -1), 0xffffff},
      {"ledge: bottom-left corner", world(-6, -4), 0xffffff},
      {"ledge: stretched bottom edge", world(-4, -4), 0x808080},
      {"ledge: stretched top edge", world(-4, -3), 0x00ff00},
      {"ledge: top-right corner", world(-2, -3), 0x0000ff},
      {"panel: bottom-left corner", {905, 505}, 0xffffff},
      {"panel: bottom edge", {1000, 505}, 0x808080},
      {"panel: middle", {1000, 550}, 0x00ffff},
      {"panel: top-right corner", {1095, 595}, 0x0000ff},
      {"panel: nothing past it", {1105, 550}, 0x000000},
  };
  for (const Probe& probe : probes) {
    const Color c = p.at(probe.at.first, probe.at.second);
    const Color e = hex(probe.rgb);
    EXPECT_TRUE(std::abs(c.r - e.r) < 0.02f && std::abs(c.g - e.g) < 0.02f &&
                std::abs(c.b - e.b) < 0.02f)
        << probe.what << " at (" << probe.at.first << ", " << probe.at.second << "): " << c.r << " "
        << c.g << " " << c.b;
  }
}

} // namespace
} // namespace gf
