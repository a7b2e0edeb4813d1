/*
 * Only registers the class; its behaviour is inherited from `MenuParallax`.
 */
#include "game/camera/menuParalaxNew.hpp"

GF_REGISTER_COMPONENT(menuParalaxNew)
