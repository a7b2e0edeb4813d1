/*
 * Registers a component whose schema lists no fields.
 */
#include "game/enemies/laserNew.hpp"

void laserNew::describe(gf::Schema<laserNew>&) {}

GF_REGISTER_COMPONENT(laserNew)
