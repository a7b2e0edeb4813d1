/*
 * Renders a small fixture scene without a window and compares pixels, with y counted upwards,
 * against colours worked out from the layout. The fixture builds an engine, loads the scene and
 * runs one frame before each of its tests. Tests then add objects or input to that live scene and
 * call renderOffscreen again for a new Picture. The scene is shared within one test, so loops that
 * add a sprite destroy it before the next round. The last test drives Offscreen alone, without an
 * engine.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(GLADEFALL_SOURCE_DIR) / "tests/fixtures/render";

/// The fixture scene: camera at the origin, 72 pixels per unit, centre (640, 360).
struct FixtureFrame : testing::Test {
  std::unique_ptr<Engine> engine;
  RenderModule* render = nullptr;
  void SetUp() override {
    Project project;
    project.setContentDir(kFixtures);
    engine = std::make_unique<Engine>(project);
    render = &installPresentation(*engine);
    // A fatal failure here returns from SetUp at once, and googletest then skips the test body, so
    // no test renders a scene that did not load.
    ASSERT_TRUE(engine->scenes().loadNow((kFixtures / "scene.json").string()));
    engine->runFrame(1.0f / 60);
  }
};

// Alpha is not compared. The tolerance of 0.02 is about five of 255 levels, wide enough for 8-bit
// rounding (0.5 is stored as 127 or 128), yet only a fifth of the distance between kBackground and
// black.
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1},
    kCyan{0, 1, 1, 1}, kMagenta{1, 0, 1, 1};
const Color kBackground{0x1a / 255.0f, 0x1a / 255.0f, 0x1a / 255.0f, 1};

struct Probe {
  const char* what;
  int x, y;
  Color expected;
};

// The plain sprite's centre is at (208, 504), six units left of the screen's centre and two above
// it. At 144x72 pixels it spans x 136..280 and y 468..540, so 172 and 244 are the middles of its
// halves and 545 lies just above it.
TEST_F(FixtureFrame, ShowsSpritesTintFlipTurnsOrderAndUi) {
  const Picture p = render->renderOffscreen(*engine);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  const Probe probes[] = {
      {"background", 640, 360, kBackground},
      // "halves" is 144x72 pixels: red on its left, blue on its right.
      {"plain left", 172, 504, kRed},
      {"plain right", 244, 504, kBlue},
      {"plain above its top", 208, 545, kBackground},
      {"flipped left", 460, 504, kBlue},
      {"flipped right", 532, 504, kRed},
      {"tinted", 784, 504, kGreen},
      {"half turn about y mirrors: left", 1036, 504, kBlue},
      {"half turn about y mirrors: right", 1108, 504, kRed},
      {"quarter turn about z: red below", 208, 360 - 144 - 36, kRed},
      {"quarter turn about z: blue above", 208, 360 - 144 + 36, kBlue},
      {"higher sorting order on top", 800, 216, kRed},
      {"lower order shows past it", 830, 216, kBlue},
      {"bar filled half", 150, 120, kYellow},
      {"bar's empty half", 250, 120, kBackground},
      {"dial's top-right quarter", 575, 175, kCyan},
      {"dial's other quarters", 525, 125, kBackground},
      {"dial's top-left", 525, 175, kBackground},
      {"label's corner", 902, 82, kBackground},
      // A world-space canvas bar, 144x29 pixels around (496, 216), filled from the left.
      {"world bar filled", 440, 216, {1, 0x80 / 255.0f, 0, 1}},
      {"world bar filled to the middle", 490, 226, {1, 0x80 / 255.0f, 0, 1}},
      {"world bar's empty half", 520, 216, kBackground},
  };
  for (const Probe& probe : probes) {
    const Color c = p.at(probe.x, probe.y);
    EXPECT_TRUE(near(c, probe.expected)) << probe.what << " at (" << probe.x << ", " << probe.y
                                         << "): " << c.r << " " << c.g << " " << c.b;
  }
  // The label's text: magenta glyph pixels inside its rect (x 900..1200, y 80..140), centred.
  int glyph = 0, outside = 0;
  for (int y = 80; y < 140; ++y)
    for (int x = 900; x < 1200; ++x) {
      if (!near(p.at(x, y), kMagenta)) continue;
      ++glyph;
      // The rect's centre is x 1050 and the text may reach 90 pixels to either side. Left-aligned
      // text would start near 900 and be counted here.
      if (x < 960 || x > 1140) ++outside;
    }
  EXPECT_GT(glyph, 300);
  EXPECT_EQ(outside, 0); // five letters at 40 pixels fit well inside the centre
}

/// A sprite of the fixture's at `position` (world), turned `degrees` about z and scaled.
SpriteRenderer& place(Engine& engine, const char* sprite, Vec2 position, float degrees = 0,
                      Vec2 scale = {1, 1}) {
  // The object takes the sprite's name, so several may share one. Callers tint or sort through the
  // returned component and destroy what was placed through its object(); the reference must not be
  // used after that.
  SceneObject& o = engine.activeScene().createObject(sprite);
  o.transform().setPosition({position.x, position.y, 0});
  o.transform().setEulerAngles({0, 0, degrees});
  o.transform().setLocalScale({scale.x, scale.y, 1});
  SpriteRenderer& r = o.addComponent<SpriteRenderer>();
  r.sprite = SpriteLibrary::get(engine, sprite);
  return r;
}

TEST_F(FixtureFrame, HalfTurnsSpritesAtTheEdgeAndViewWideFadesShowWhatTheViewShows) {
  place(*engine, "halves", {6, -2}, 180);
  // The centre is at 640 - 9.4 * 72 = -36.8, so the sprite spans about -109 to 35 and only its
  // blue half reaches the view.
  place(*engine, "halves", {-9.4f, 0});            // mostly left of the view
  place(*engine, "halves", {6, -4}, 180, {-1, 1}); // a half turn of a mirror: upside down
  const Picture p = render->renderOffscreen(*engine);
  const Probe probes[] = {
      {"half turn: left shows the right half", 1036, 216, kBlue},
      {"half turn: right shows the left half", 1108, 216, kRed},
      {"the part inside the view's left edge", 10, 360, kBlue},
      {"mirrored half turn keeps red on the left", 1036, 72, kRed},
      {"mirrored half turn keeps blue on the right", 1108, 72, kBlue},
  };
  for (const Probe& probe : probes)
    EXPECT_TRUE(near(p.at(probe.x, probe.y), probe.expected)) << probe.what;

  // A fade far wider than the view (the door's transition) blends over all of it, and draws
  // nothing at all once fully transparent.
  for (float alpha : {0.5f, 0.0f}) {
    SpriteRenderer& fade = place(*engine, "block", {0, 0}, 0, {400, 240});
    fade.color = {0, 0, 0, alpha};
    fade.sortingOrder = 100;
    const Picture faded = render->renderOffscreen(*engine);
    // At alpha 0.5 the background's 0.102 falls to 0.051, a step larger than near() forgives; at 0
    // it stays 0.102.
    const Color expected = Color::lerp(kBackground, Color::black(), alpha);
    for (auto [x, y] : {std::pair{640, 360}, {1, 1}, {1279, 719}})
      EXPECT_TRUE(near(faded.at(x, y), expected)) << "alpha " << alpha << " at " << x << "," << y;
    engine->activeScene().destroy(fade.object());
    engine->runFrame(1.0f / 60);
  }
}

TEST_F(FixtureFrame, BackdropsManyTimesTheViewShowTheirPixelsWhereverTheViewCutsThem) {
  // Halves 400 times over: red and blue 400 units wide each, the seam at x = 1 (screen 712).
  struct Case {
    const char* what;
    Vec2 scale;
    Color tint;
    Color left, right;
  };
  // Tint multiplies the sprite's colour: red (1, 0, 0) times 0.5 gives (0.5, 0, 0).
  const Color half{0.5f, 0.5f, 0.5f, 1};
  const Case cases[] = {
      {"plain", {400, 400}, Color::white(), kRed, kBlue},
      {"mirrored", {-400, 400}, Color::white(), kBlue, kRed},
      {"half see-through",
       {400, 400},
       {1, 1, 1, 0.5f},
       Color::lerp(kBackground, kRed, 0.5f),
       Color::lerp(kBackground, kBlue, 0.5f)},
      {"tinted grey", {400, 400}, half, {0.5f, 0, 0, 1}, {0, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer& wide = place(*engine, "halves", {1, 0}, 0, c.scale);
    wide.color = c.tint;
    wide.sortingOrder = 50;
    const Picture p = render->renderOffscreen(*engine);
    // x 710 and 714 stand two pixels either side of the seam, so a seam drawn a few pixels off is
    // caught, while the corners show that the view is filled to its edges.
    for (auto [x, y] : {std::pair{0, 0}, {0, 719}, {700, 360}, {710, 5}})
      EXPECT_TRUE(near(p.at(x, y), c.left)) << x << "," << y;
    for (auto [x, y] : {std::pair{1279, 0}, {1279, 719}, {714, 360}, {900, 714}})
      EXPECT_TRUE(near(p.at(x, y), c.right)) << x << "," << y;
    // A backdrop that stayed would share order 50 with the next one and could show through the
    // half see-through case.
    engine->activeScene().destroy(wide.object());
    engine->runFrame(1.0f / 60);
  }
}

TEST_F(FixtureFrame, AScaledSpriteShowsItsTintOfThisFrame) {
  // Two units of the white block at (0, -4): screen 568..712, 36..180; drawn again as its tint
  // changes, as a fade or a flash does.
  SpriteRenderer& block = place(*engine, "block", {0, -4}, 0, {2, 2});
  block.sortingOrder = 50;
  const Color tints[] = {kRed, kGreen, {0, 0, 1, 0.5f}, kRed};
  for (const Color& tint : tints) {
    // No frame runs between the change and the picture, so renderOffscreen has to draw the colour
    // as it stands now.
    block.color = tint;
    const Picture p = render->renderOffscreen(*engine);
    const Color expected = Color::lerp(kBackground, {tint.r, tint.g, tint.b, 1}, tint.a);
    EXPECT_TRUE(near(p.at(640, 108), expected)) << tint.r << " " << tint.g << " " << tint.b;
    EXPECT_TRUE(near(p.at(570, 38), expected));
    EXPECT_TRUE(near(p.at(566, 108), kBackground));
  }
}

TEST_F(FixtureFrame, ScreenshotOfAFrameIsWrittenAsPngWithTheSameDrawing) {
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "shot.png";
  render->addScreenshot(3, file);
  engine->runFrame(1.0f / 60);
  EXPECT_FALSE(std::filesystem::exists(file)); // frame 1
  // The test does not fix which of these two frames writes the file, only that it is there after
  // both.
  engine->runFrame(1.0f / 60);
  engine->runFrame(1.0f / 60);
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  // The shared pointer takes over the buffer with stbi_image_free as its deleter, so it is freed
  // even when a check below fails.
  const Picture png{w, h, std::shared_ptr<const std::uint8_t[]>(data, stbi_image_free)};
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_TRUE(near(png.at(784, 504), kGreen));
  EXPECT_TRUE(near(png.at(172, 504), kRed));
}

TEST_F(FixtureFrame, ShakeMovesWhatIsDrawn) {
  const Picture still = render->renderOffscreen(*engine);
  ShakePreset{"big", 1.0f, 3, 5, 0}.play(*engine);
  engine->runFrame(0.05f);
  const Picture shaken = render->renderOffscreen(*engine);
  EXPECT_FALSE(std::ranges::equal(still.bytes(), shaken.bytes()));
}

TEST_F(FixtureFrame, OverlayKeysShowCollidersAndFrameStats) {
  SceneObject& box = engine->activeScene().createObject("Box");
  box.transform().setPosition({0, -4});
  box.addComponent<BoxCollider>().setSize({2, 1});
  const Picture before = render->renderOffscreen(*engine);
  for (const char* key : {"f1", "f3"}) {
    InputEvent e;
    e.key = key;
    e.down = true;
    engine->input().push(e);
  }
  engine->runFrame(1.0f / 60);
  EXPECT_TRUE(render->overlay().colliders);
  EXPECT_TRUE(render->overlay().stats);
  const Picture after = render->renderOffscreen(*engine);
  EXPECT_FALSE(near(after.at(20, 705), before.at(20, 705)));
  // The box's outline: x 568..712, y 36..108 on screen.
  int outline = 0;
  // The upper edge may fall on row 107 or 108, so both are sampled. One complete horizontal edge
  // gives 144 greenish pixels, enough to pass 100.
  for (int x = 560; x < 720; ++x)
    for (int y : {36, 107, 108})
      outline += after.at(x, y).g > 0.8f && after.at(x, y).r < 0.5f;
  EXPECT_GT(outline, 100);
  EXPECT_TRUE(near(after.at(640, 72), kBackground)); // outlines only
}

TEST(Offscreen, EachPictureKeepsItsOwnFrameWhileLaterOnesAreTaken) {
  Offscreen off({64, 48});
  auto frame = [&](Color c) {
    off.painter().clear(c);
    // The fill's channels are rotated from the clear colour, so red gets a half-transparent green
    // corner, (0.5, 0.5, 0) after blending. Pixel (2, 2) lies in it and (30, 30) outside.
    off.painter().fillRect({0, 0}, {8, 8}, {c.b, c.r, c.g, 0.5f}); // blended: alpha is opaque
    return off.picture();
  };
  const Picture red = frame({1, 0, 0, 1});
  Picture blue = frame({0, 0, 1, 1});
  // Picture holds its bytes through a shared pointer, so blue's are released only when both blue
  // and copy are emptied.
  Picture copy = blue;
  blue = {};
  copy = {};
  const Picture green = frame({0, 1, 0, 1}); // into the bytes no picture holds any more
  const Picture again = frame({1, 0, 0, 1});
  EXPECT_EQ(red.at(30, 30).r, 1.0f);
  EXPECT_EQ(green.at(30, 30).g, 1.0f);
  EXPECT_EQ(green.at(30, 30).r, 0.0f);
  EXPECT_EQ(again.at(30, 30).r, 1.0f);
  // red was held while three more frames were drawn; equal bytes show that none of them wrote into
  // it and that again carries nothing over from green.
  EXPECT_TRUE(std::ranges::equal(red.bytes(), again.bytes()));
  EXPECT_FALSE(std::ranges::equal(red.bytes(), green.bytes()));
  for (const Picture* p : {&red, &green})
    EXPECT_EQ(p->at(2, 2).a, 1.0f);
}

} // namespace
} // namespace gf
