/*
 * Registers the image's saved fields and fill names, and works out the colour it is drawn with.
 */
#include "engine/ui/image.hpp"

#include <array>

#include "engine/core/registry.hpp"

namespace gf {

std::span<const std::pair<FillMethod, const char*>> enumNames(FillMethod) {
  // Static because the returned span still points into this array after the call ends.
  static constexpr std::array<std::pair<FillMethod, const char*>, 4> kNames = {{
      {FillMethod::None, "None"},
      {FillMethod::Horizontal, "Horizontal"},
      {FillMethod::Vertical, "Vertical"},
      {FillMethod::Radial360, "Radial360"},
  }};
  return kNames;
}

void Image::describe(Schema<Image>& s) {
  s.field("sprite", &Image::sprite);
  s.field("color", &Image::color);
  s.field("drawMode", &Image::drawMode);
  s.field("pixelScale", &Image::pixelScale);
  s.field("fillMethod", &Image::fillMethod);
  s.field("fillAmount", &Image::fillAmount);
  s.field("fillOrigin", &Image::fillOrigin);
  s.field("fillClockwise", &Image::fillClockwise);
  s.field("raycastTarget", &Image::raycastTarget);
}

Color Image::drawColor() const {
  // Alphas multiply: color 0.8, tint 0.5 and fade 0.5 give 0.2; `fade` leaves red, green and blue
  // alone.
  return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * fade};
}

GF_REGISTER_COMPONENT(Image)

} // namespace gf
