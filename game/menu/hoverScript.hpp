#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

/// Highlight and sounds of a menu element: the highlight object shows while the pointer is over
/// the element, entering plays the hover sound, a click plays the shared click sound.
class hoverScript : public gf::Component {
public:
  gf::Ref<gf::SceneObject> hoverBotton;

  static void describe(gf::Schema<hoverScript>& s);

  bool wantsPointerEvents() const override { return true; }
  void onPointerEnter(const gf::PointerEvent&) override;
  void onPointerLeave(const gf::PointerEvent&) override;
  void onPointerClick(const gf::PointerEvent&) override;

private:
  gf::Ref<gf::AudioSource> hovermusic;
};
