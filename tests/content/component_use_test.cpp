#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/registry.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kSource(GLADEFALL_SOURCE_DIR);

/// The component and state behaviour classes the game registers, read from its sources.
std::set<std::string> gameClasses() {
  static const std::regex kRegistration(R"(GF_REGISTER_(COMPONENT|STATE_BEHAVIOUR)\((\w+)\))");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::sregex_iterator m(text.begin(), text.end(), kRegistration), end; m != end; ++m)
      names.insert((*m)[2]);
  }
  return names;
}

/// Every "type" named in a components or behaviours list of `node`, at any depth.
void collectTypes(const json& node, std::set<std::string>& used) {
  if (node.is_array()) {
    for (const json& item : node)
      collectTypes(item, used);
    return;
  }
  if (!node.is_object()) return;
  for (const char* list : {"components", "behaviours"})
    if (node.contains(list) && node[list].is_array())
      for (const json& entry : node[list])
        if (entry.is_object() && entry.contains("type") && entry["type"].is_string())
          used.insert(entry["type"].get<std::string>());
  for (const auto& [key, value] : node.items())
    collectTypes(value, used);
}

/// The classes the shipped content places: scenes, templates and animation controllers.
std::set<std::string> contentTypes() {
  std::set<std::string> used;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "content")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    collectTypes(json::parse(in), used);
  }
  return used;
}

// The source scan and the registry agree, so the comparison below is about real classes.
TEST(ComponentUse, EveryGameRegistrationIsKnownToARegistry) {
  const std::set<std::string> classes = gameClasses();
  ASSERT_GT(classes.size(), 100u);
  for (const std::string& name : classes)
    EXPECT_TRUE(gf::Registry::find(name) || gf::BehaviourRegistry::find(name)) << name;
}

/// The text of the game source file `name` (searched under game/), or "" when there is none.
std::string gameSource(const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "game"))
    if (entry.path().filename() == name) {
      std::ifstream in(entry.path());
      return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  return "";
}

/// Classes no scene places by hand: a placed class makes them in play (the hazards tests show
/// the fallen platform's PlatformRespawn bringing it back).
const std::map<std::string, std::string> kMadeInPlay = {{"PlatformRespawn", "fallingPlatform"}};

// Every class the game registers is placed somewhere in content/, or is made in play by one that
// is.
TEST(ComponentUse, EveryGameClassIsPlacedInTheContentOrMadeByAPlacedOne) {
  const std::set<std::string> used = contentTypes();
  for (const std::string& name : gameClasses()) {
    const auto made = kMadeInPlay.find(name);
    if (made == kMadeInPlay.end()) {
      EXPECT_TRUE(used.count(name)) << name << " is placed in no scene, template or controller";
      continue;
    }
    EXPECT_FALSE(used.count(name)) << name << " is placed now: take it off the made-in-play table";
    EXPECT_TRUE(used.count(made->second)) << name << "'s maker " << made->second << " is unused";
    EXPECT_NE(gameSource(made->second + ".cpp").find(name + "::"), std::string::npos)
        << made->second << " does not make " << name;
  }
  for (const auto& [made, maker] : kMadeInPlay)
    EXPECT_TRUE(gameClasses().count(made)) << made << " is no game class";
}

} // namespace
