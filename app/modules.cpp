#include "app/application.hpp"
#include "engine/core/engine.hpp"

namespace gf {

void installModules(Engine&) {}

} // namespace gf
