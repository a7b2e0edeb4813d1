/*
 * Registers the component under its name with an empty schema.
 */
#include "game/decor/lightColorCtrl.hpp"

void lightColorCtrl::describe(gf::Schema<lightColorCtrl>&) {}

GF_REGISTER_COMPONENT(lightColorCtrl)
