#pragma once

#include <string>
#include <vector>

namespace gf {

class Engine;

/// The `gladefall` program: parses the command line, sets up the engine and runs the game in
/// a window or headless. Returns the exit code: 0 when the run ends normally or the game quits,
/// 1 when the run fails (a bad scene or scenario, a failed step), 2 for a bad command line.
int runApplication(int argc, char** argv);

/// Adds the engine modules (physics, animation, audio, input actions, presentation) to `engine`.
void installModules(Engine& engine);

} // namespace gf
