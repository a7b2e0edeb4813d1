#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Button;
class Image;
} // namespace gf

/// One entry of the level menu: its button, made interactable by the menu manager from the
/// unlocked-level mark. The stars are decoration authored with it.
class levelObj : public gf::Component {
public:
  gf::Ref<gf::Button> levelButton;
  std::vector<gf::Ref<gf::Image>> stars;

  static void describe(gf::Schema<levelObj>& s);
};
