/*
 * Registers a component with an empty schema and no callbacks.
 */
#include "game/enemies/laserFlea.hpp"

void laserFlea::describe(gf::Schema<laserFlea>&) {}

GF_REGISTER_COMPONENT(laserFlea)
