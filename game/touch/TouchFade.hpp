#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Fades a level's on-screen controls out while the game is played with keys or a pad, and
/// back in at the first touch or click. The images and texts of `controls` and their
/// descendants keep their own colours (a dash button may dim itself meanwhile); they are drawn
/// with their alpha scaled by `visibility`. The fade
/// runs in real time, so it also works while time is stopped. Faded controls still take
/// pointers: the touch that brings them back also presses what it lands on.
class TouchFade : public gf::Component {
public:
  std::vector<gf::Ref<gf::SceneObject>> controls;
  /// Seconds for a whole fade.
  float fadeTime = 0.3f;
  /// 1 shown, 0 hidden.
  float visibility = 1;

  static void describe(gf::Schema<TouchFade>& s);

  void onStart() override;
  void onUpdate() override;

private:
  std::vector<gf::Ref<gf::Component>> m_faded; // Images and Texts
};
