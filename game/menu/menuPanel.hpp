#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// A panel of the start screen that buttons open and close (the "Erase all progress?" question,
/// the extras): it shows and hides its own object, so a closed panel's buttons take no clicks.
class menuPanel : public gf::Component {
public:
  static void describe(gf::Schema<menuPanel>& s);

  void Open();
  void Close();
};
