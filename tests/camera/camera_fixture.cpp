/*
 * Registers the counting component so that level files can use it.
 */
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
GF_REGISTER_COMPONENT(zoneProbe)
} // namespace cameratest
