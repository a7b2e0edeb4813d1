#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace gf {

class Canvas;
class Engine;
class Image;
class Painter;
class RectTransform;
class SceneObject;
class Text;

/// One user-interface element of an active canvas.
struct UiElement {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  Image* image = nullptr; // enabled ones only
  Text* text = nullptr;   // enabled ones only
  SceneObject& object() const;
  /// True when pointers stop here: a raycast-target image or text, or a component that takes
  /// pointer events.
  bool catchesPointers() const;
};

/// Every element of every active, enabled canvas in drawing order: canvases by `sortingOrder`
/// (then hierarchy order), each canvas's elements in hierarchy order. The last is on top.
std::vector<UiElement> collectUiElements(const Engine& engine);

/// The topmost element under `screen` that catches pointers, or nullptr.
const UiElement* hitTest(const std::vector<UiElement>& elements, Vec2 screen);

/// Draws `elements` in order; world-space canvases are moved by `worldShift` screen pixels (the
/// camera shake).
void drawUi(const std::vector<UiElement>& elements, Vec2 worldShift, Painter& painter);

} // namespace gf
