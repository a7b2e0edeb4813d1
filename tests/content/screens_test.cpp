#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"

namespace {

/// One line of the screenshot table: a name, the frame drawn and the game's arguments.
struct Shot {
  std::string name;
  int frame = 0;
  std::string args;
};

std::vector<Shot> shots() {
  // A path, not a chain of +: GCC 12 warns wrongly (array-bounds) on that for some source paths.
  std::ifstream in(std::filesystem::path(GLADEFALL_SOURCE_DIR) /
                   "tests/scenarios/screens/shots.txt");
  std::vector<Shot> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Shot s;
    words >> s.name >> s.frame;
    std::getline(words, s.args);
    out.push_back(s);
  }
  return out;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels; // RGBA packed
};

Image load(const std::string& file) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return image;
  const auto* px = reinterpret_cast<const std::uint32_t*>(data);
  image.pixels.assign(px, px + static_cast<std::size_t>(image.width) * image.height);
  stbi_image_free(data);
  return image;
}

// What `make screenshots` renders: each frame shows something (not blank, not one colour) and
// differs from the one before it, so a menu that did not open or a scene that did not load fails.
TEST(Screenshots, EveryListedFrameShowsSomethingNewAndNothingGoesWrong) {
  const std::vector<Shot> list = shots();
  ASSERT_GE(list.size(), 2u);
  gf::test::TempDir dir;
  Image previous;
  for (const Shot& shot : list) {
    SCOPED_TRACE(shot.name);
    const std::string png = (dir.path() / (shot.name + ".png")).string();
    const std::string log = (dir.path() / (shot.name + ".log")).string();
    const gf::test::Outcome out = gf::test::gladefall(
        "--headless --prefs " + (dir.path() / (shot.name + ".prefs")).string() + " --log " + log +
        " --frames " + std::to_string(shot.frame + 1) + " --screenshot " +
        std::to_string(shot.frame) + ":" + png + " " + shot.args);
    ASSERT_EQ(out.status, 0);
    std::ifstream logFile(log);
    const std::string text((std::istreambuf_iterator<char>(logFile)), {});
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    const Image image = load(png);
    ASSERT_FALSE(image.pixels.empty()) << "no picture";
    const std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
    EXPECT_GE(colours.size(), 8u) << "blank or nearly one colour";
    if (previous.width == image.width && previous.height == image.height) {
      std::size_t changed = 0;
      for (std::size_t i = 0; i < image.pixels.size(); ++i)
        changed += image.pixels[i] != previous.pixels[i];
      EXPECT_GT(changed, image.pixels.size() / 100) << "the same as the frame before it";
    }
    previous = image;
  }
}

} // namespace
