#pragma once

#include <string>
#include <vector>

namespace gf::fuzz {

/// What a reader made of one input file.
enum class Outcome {
  Refused, // a clean refusal: a LoadError naming the file
  Loaded,  // read (and, for scenes and scenarios, played a few frames) without complaint
};

/// One reader of the game's files, fed with the bytes of a whole file. Every reader goes through
/// the game's own loader; anything but a refusal or a clean load (an abort, another exception,
/// a sanitizer report, a hang) is a fault.
struct Reader {
  const char* name; // also the folder of its cases under tests/regressions/
  Outcome (*feed)(const std::string& bytes);
};

/// Every reader: scene (with its own templates), template, sprite, sound, controller,
/// scenario, prefs, project.
const std::vector<Reader>& readers();
const Reader* findReader(const std::string& name);

} // namespace gf::fuzz
