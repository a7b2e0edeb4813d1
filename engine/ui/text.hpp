#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// Where text sits in its element's rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
std::span<const std::pair<TextAnchor, const char*>> enumNames(TextAnchor);

/// A text element, drawn with DejaVu Sans, wrapped at its rectangle's width ("\n" breaks a
/// line). Disable the component to hide it.
class Text : public Component {
public:
  std::string text;
  /// Height of the font in canvas units.
  int fontSize = 24;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Text does not stop pointers unless asked to.
  bool raycastTarget = false;
  /// Share of the alpha kept when drawing (see `Image::fade`); not saved with the scene.
  float fade = 1;

  static void describe(Schema<Text>& s);
};

} // namespace gf
