/*
 * Registers the marker under its class name so that scenes can carry it.
 */
#include "game/level/exitGate.hpp"

GF_REGISTER_COMPONENT(exitGate)
