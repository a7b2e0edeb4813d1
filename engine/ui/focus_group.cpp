/*
 * Gives a group a new, higher number each time it is enabled, so FocusModule can find the latest.
 */
#include "engine/ui/focus_group.hpp"

namespace gf {

void FocusGroup::describe(Schema<FocusGroup>& s) {
  s.field("back", &FocusGroup::back);
  s.field("first", &FocusGroup::first);
  s.field("navigable", &FocusGroup::navigable);
}

void FocusGroup::onEnable() {
  static std::uint64_t opened = 0;
  m_openedOrder = ++opened;
}

GF_REGISTER_COMPONENT(FocusGroup)

} // namespace gf
