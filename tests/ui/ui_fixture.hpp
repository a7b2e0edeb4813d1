#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/presentation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"

namespace gf::test {

/// Writes down every pointer event it gets, as "enter", "down 3", ... with the pointer id.
class PointerLog : public Component {
public:
  std::vector<std::string> events;
  std::vector<PointerEvent> drags;

  bool wantsPointerEvents() const override { return true; }
  void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
  void onPointerLeave(const PointerEvent& e) override { note("leave", e); }
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }
  void onDrag(const PointerEvent& e) override {
    note("drag", e);
    drags.push_back(e);
  }
  /// The events since the last call.
  std::vector<std::string> take() { return std::exchange(events, {}); }

private:
  void note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointerId));
  }
};

/// An engine with the presentation and one canvas.
struct UiScene : testing::Test {
  Engine engine;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    installPresentation(engine);
    canvas = &engine.activeScene().createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  /// An element under `parent` (the canvas when null) anchored at the bottom-left corner with
  /// its bottom-left corner at `at` and size `size`, with an image.
  SceneObject& element(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o =
        engine.activeScene().createObject(name, &(parent ? parent : canvas)->transform());
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }

  void frame() { engine.runFrame(1.0f / 60); }
  void mouseMove(Vec2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = p;
    engine.input().push(e);
  }
  void mouseButton(bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.down = down;
    engine.input().push(e);
  }
  /// A finger step as scenarios write it: "down", "move" or "up".
  void touch(int finger, const std::string& phase, Vec2 p = {}) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.button = finger;
    e.position = p;
    e.down = phase != "up";
    e.moved = phase == "move";
    engine.input().push(e);
  }
};

} // namespace gf::test
