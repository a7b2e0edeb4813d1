/*
 * Publishes the two call lists as fields; the hooks in the header run them.
 */
#include "engine/ui/pointer_trigger.hpp"

namespace gf {

void PointerTrigger::describe(Schema<PointerTrigger>& s) {
  s.field("pointerDown", &PointerTrigger::pointerDown);
  s.field("pointerUp", &PointerTrigger::pointerUp);
}

GF_REGISTER_COMPONENT(PointerTrigger)

} // namespace gf
