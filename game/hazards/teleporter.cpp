/*
 * Registers a passive component whose one schema field is its destination marker.
 */
#include "game/hazards/teleporter.hpp"

void teleporter::describe(gf::Schema<teleporter>& s) {
  s.field("destination", &teleporter::destination);
}

GF_REGISTER_COMPONENT(teleporter)
