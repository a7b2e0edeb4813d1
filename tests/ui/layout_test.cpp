/*
 * Checks where rectangles end up on the screen and how screen points map back into them, using a
 * canvas laid out for 1280 x 720. Tests build elements, change the screen size and compare pixel
 * corners, with y growing upwards. A new size stays in force for the rest of its test, so later
 * numbers depend on the last call that set it. The last test loads buttons from scene JSON and
 * checks their bound calls.
 */
#include "tests/ui/ui_fixture.hpp"

#include "engine/io/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

struct Layout : test::UiScene {
  RectTransform& rect(SceneObject& o) { return *o.getComponent<RectTransform>(); }
  void screen(float w, float h) { engine.module<RenderModule>()->setScreenSize({w, h}); }
  // Corners are in screen pixels, not canvas units; the tolerance absorbs float rounding from the
  // scale factor.
  void expectScreenRect(const RectTransform& r, Vec2 min, Vec2 max) {
    Vec2 a, b;
    r.screenRect(a, b);
    EXPECT_NEAR(a.x, min.x, 1e-3);
    EXPECT_NEAR(a.y, min.y, 1e-3);
    EXPECT_NEAR(b.x, max.x, 1e-3);
    EXPECT_NEAR(b.y, max.y, 1e-3);
  }
};

TEST_F(Layout, CanvasScalesWithTheScreen) {
  const Canvas& c = *canvas->getComponent<Canvas>();
  EXPECT_FLOAT_EQ(c.scaleFactor(), 1);
  screen(1920, 1080);
  EXPECT_FLOAT_EQ(c.scaleFactor(), 1.5f);
  // The canvas keeps its size in its own units: 1920 / 1.5 = 1280.
  EXPECT_NEAR(c.size().x, 1280, 1e-3);
  // 4:3 at 0.5: halfway (in log space) between matching the width and the height.
  screen(1024, 768);
  // Width gives 1024 / 1280 = 0.8 and height 768 / 720 = 1.067; their geometric mean is about
  // 0.924.
  EXPECT_NEAR(c.scaleFactor(), std::sqrt(0.8f * (768 / 720.0f)), 1e-5);
}

TEST_F(Layout, AnchorsPinCornersAndStretchUnderTwoScreenSizes) {
  SceneObject& corner = element("Corner", {0, 0}, {100, 50});
  auto& topRight = rect(corner);
  // With anchors and pivot all at the top right, the position is the gap to that corner: 1280 - 20
  // = 1260 and 720 - 10 = 710.
  topRight.anchorMin = topRight.anchorMax = topRight.pivot = {1, 1};
  topRight.anchoredPosition = {-20, -10};
  SceneObject& bar = element("Bar", {0, 0}, {0, 40});
  auto& stretch = rect(bar);
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 0};
  stretch.pivot = {0.5f, 0};
  // On a stretched axis sizeDelta is added to the anchored span: 1280 - 40 = 1240 wide, centred by
  // the pivot, so from 20 to 1260.
  stretch.sizeDelta = {-40, 40}; // 20 in from each side
  stretch.anchoredPosition = {0, 10};
  SceneObject& child = element("Child", {10, 5}, {30, 20}, &bar);

  expectScreenRect(topRight, {1160, 660}, {1260, 710});
  expectScreenRect(stretch, {20, 10}, {1260, 50});
  // Child offsets count from the bar's bottom-left corner: 20 + 10 = 30 and 10 + 5 = 15.
  expectScreenRect(rect(child), {30, 15}, {60, 35});

  // Twice the pixels each way: the same layout at twice the size, still pinned.
  screen(2560, 1440);
  expectScreenRect(topRight, {2320, 1320}, {2520, 1420});
  expectScreenRect(stretch, {40, 20}, {2520, 100});
  expectScreenRect(rect(child), {60, 30}, {120, 70});

  // A narrower screen: the corner stays in its corner, the bar spans the new width.
  screen(960, 720);
  // Here the width ratio is 0.75 and the height ratio 1, so k is about 0.866. Sizes and margins
  // scale with k, while the edges they hang from stay at 960 and 720.
  const float k = canvas->getComponent<Canvas>()->scaleFactor();
  expectScreenRect(topRight, {960 - 120 * k, 720 - 60 * k}, {960 - 20 * k, 720 - 10 * k});
  expectScreenRect(stretch, {20 * k, 10 * k}, {960 - 20 * k, 50 * k});
}

TEST_F(Layout, ScreenPointsConvertToTheRectsLocalSpace) {
  SceneObject& knob = element("Knob", {0, 0}, {80, 80});
  auto& r = rect(knob);
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {100, -50};
  Vec2 local;
  // The pivot is at the screen centre plus the offset: 640 + 100 = 740 and 360 - 50 = 310. The
  // result is measured from there.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {740 + 30, 310 + 20}, local));
  EXPECT_NEAR(local.x, 30, 1e-3);
  EXPECT_NEAR(local.y, 20, 1e-3);
  screen(1920, 1080); // 1.5 pixels per canvas unit
  // The pivot moves to 740 * 1.5 = 1110 and 310 * 1.5 = 465, and 45 and -15 pixels become 30 and
  // -10 units.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {1110 + 45, 465 - 15}, local));
  EXPECT_NEAR(local.x, 30, 1e-3);
  EXPECT_NEAR(local.y, -10, 1e-3);
  // A scaled parent scales the child's units.
  SceneObject& parent = element("Parent", {0, 0}, {200, 200});
  parent.transform().setLocalScale({2, 2, 1});
  SceneObject& c = element("C", {10, 10}, {20, 20}, &parent);
  Vec2 min, max;
  rect(c).screenRect(min, max);
  EXPECT_NEAR(min.x, 30, 1e-3); // (10 * 2) canvas units = 30 pixels
  // Six pixels divided by 1.5 for the canvas and by 2 for the parent make 2 local units.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(rect(c), {min.x + 6, min.y}, local));
  EXPECT_NEAR(local.x, 2, 1e-3);
  // Not on a canvas: no conversion.
  SceneObject& loose = engine.activeScene().createObject("Loose");
  EXPECT_FALSE(
      screenPointToLocalPointInRectangle(loose.addComponent<RectTransform>(), {1, 1}, local));
}

TEST_F(Layout, WorldSpaceCanvasesFollowTheirObjectThroughTheCamera) {
  engine.activeScene().createObject("Camera").addComponent<Camera>(); // 72 pixels per unit
  SceneObject& bar = engine.activeScene().createObject("Bar");
  bar.transform().setPosition({3, 2, 0});
  bar.transform().setLocalScale({0.01f, 0.01f, 1});
  bar.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  bar.addComponent<RectTransform>().sizeDelta = {200, 40};
  SceneObject& fill = element("Fill", {0, 0}, {0, 0}, &bar);
  auto& r = rect(fill);
  // Anchors from corner to corner with a zero size make the fill cover the whole bar.
  r.anchorMax = {1, 1};
  auto& log = fill.addComponent<test::PointerLog>();
  // 200 x 40 units at scale 0.01 is 2 x 0.4 in the world, so the bar spans x 2 to 4 and y 1.8 to
  // 2.2; at 72 pixels per unit that is 144 to 288 and 129.6 to 158.4 from the screen centre.
  expectScreenRect(r, {640 + 144, 360 + 129.6f}, {640 + 288, 360 + 158.4f});
  EXPECT_NEAR(bar.getComponent<Canvas>()->pixelsPerUnit(), 0.72f, 1e-4);
  Vec2 local;
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {640 + 3.5f * 72, 360 + 2 * 72}, local));
  EXPECT_NEAR(local.x, 150, 1e-2); // from the bottom-left pivot: 50 canvas units right of centre
  EXPECT_NEAR(local.y, 20, 1e-2);
  touch(0, "down", {640 + 3.5f * 72, 360 + 2 * 72});
  touch(1, "down", {640 + 3.5f * 72, 360 + 2.3f * 72}); // above the bar
  frame();
  EXPECT_EQ(log.take(), (std::vector<std::string>{"enter 0", "down 0"}));
}

TEST_F(Layout, ButtonsAndCallsLoadFromSceneFilesAndTyposFailTheLoad) {
  test::TempDir dir;
  const char* good = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
          {"object": "Canvas/Pause", "component": "Button", "method": "Press", "arg": 1.5}]}}]}]}]})";
  const char* typo = R"({"objects": [{"name": "B", "components": [{"type": "Button",
      "fields": {"onClick": [{"object": "B", "component": "Button", "method": "Prss"}]}}]}]})";
  auto scene = readSceneFile(engine, dir.write("good.json", good), "good", -1);
  const Button* b = scene->findPath("Canvas/Pause")->getComponent<Button>();
  ASSERT_EQ(b->onClick.size(), 1u);
  // The path in the file is already resolved to the object after loading, even for a button that
  // calls itself.
  EXPECT_EQ(b->onClick[0].object.get(), scene->findPath("Canvas/Pause"));
  EXPECT_EQ(std::get<float>(b->onClick[0].arg), 1.5f);
  // A plain try block instead of EXPECT_THROW keeps the exception at hand, so its place and
  // message can be checked too.
  try {
    readSceneFile(engine, dir.write("typo.json", typo), "typo", -1);
    FAIL() << "a call to a missing method was accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.place(), "/objects/0/components/0/fields/onClick");
    EXPECT_NE(e.message().find("no method 'Prss'"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace gf
