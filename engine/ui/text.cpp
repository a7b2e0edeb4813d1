/*
 * Gives the text component its field names and the alignment enum its spellings, and registers the
 * component; the drawing is done elsewhere, from these fields.
 */
#include "engine/ui/text.hpp"

#include <array>

#include "engine/core/registry.hpp"

namespace gf {

// The unnamed argument only selects the overload for this enum. The table is static because the
// returned span merely points into it.
std::span<const std::pair<TextAnchor, const char*>> enumNames(TextAnchor) {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> kNames = {{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
  return kNames;
}

void Text::describe(Schema<Text>& s) {
  s.field("text", &Text::text);
  s.field("fontSize", &Text::fontSize);
  s.field("color", &Text::color);
  s.field("alignment", &Text::alignment);
  s.field("raycastTarget", &Text::raycastTarget);
}

GF_REGISTER_COMPONENT(Text)

} // namespace gf
