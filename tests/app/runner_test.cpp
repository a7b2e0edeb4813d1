/*
 * Starts the game by command line and checks it from outside: by exit status, by the JSON probe
 * lines it prints, and by the dump, recording and log files it leaves. A test usually writes its
 * scene, script or content into a temporary folder, passes the paths as options, and reads the
 * results once the run has ended. Status 0 stands for a finished run, 2 for a refused command
 * line, and 1 for a scene, script or content that failed. Paths such as tests/fixtures/runner.json
 * are relative, so they depend on the directory the game starts in.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/case_name.hpp"
#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

using test::gladefall;
using test::Outcome;

TEST(Runner, ScenarioPrintsOneProbeLinePerProbeStep) {
  const Outcome r = gladefall("--headless --script tests/scenarios/runner.json");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto probes = test::jsonLines(r.out);
  // The count is asserted, not just expected, because the lines below index up to probes[2].
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0]["frame"], 0);
  EXPECT_EQ(probes[0]["values"]["scene.name"], "runner");
  EXPECT_EQ(probes[0]["values"]["prefs.GoldCount"], 12);
  EXPECT_FLOAT_EQ(probes[0]["values"]["prefs.PlayerHealth"].get<float>(), 4.5f);
  const auto& at4 = probes[1]["values"];
  // Whole-array equality is exact; 1.5 and 2.0 have exact binary forms, so no tolerance is needed.
  EXPECT_EQ(at4["Mover.position"], nlohmann::json::parse("[1.5, 2.0, 0.0]"));
  // With the scale at 0 the fourth frame adds nothing to the clock, which therefore stands at
  // three frames of 0.02 s, or 0.06 s.
  EXPECT_EQ(at4["time.scale"], 0.0);
  // Frames 0 to 2 ran at full speed; frame 3 ran with time stopped.
  EXPECT_NEAR(at4["time.time"].get<double>(), 0.06, 1e-6);
  EXPECT_EQ(at4["Canvas/Pause.active"], false);
  EXPECT_EQ(probes[2]["values"]["Canvas/Pause.active"], true);
  EXPECT_EQ(probes[2]["values"]["time.frame"], 5); // the last frame that ran
}

// The screen's size is the window's: the default view, or the one --size asks for.
TEST(Runner, ProbesTheScreensSize) {
  test::TempDir dir;
  const std::string script =
      dir.write("size.json", R"({"steps": [{"frame": 0, "probe": ["screen.size"]}]})").string();
  // Each option text brings its own trailing space, because it is joined directly to "--script"
  // below.
  for (const auto& [size, expected] :
       {std::pair{"", "[1280.0,720.0]"}, std::pair{"--size 900x500 ", "[900.0,500.0]"}}) {
    const Outcome r = gladefall(std::string("--headless ") + size + "--script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto probes = test::jsonLines(r.out);
    ASSERT_EQ(probes.size(), 1u);
    // Comparing the dumped text also pins the number format: nlohmann counts 1280 and 1280.0 as
    // equal values but prints them differently.
    EXPECT_EQ(probes[0]["values"]["screen.size"].dump(), expected) << size;
  }
}

// The second run is given nothing but the recording, so that file must carry the probes as well as
// whatever shapes their values. The two outputs have to match character for character.
TEST(Runner, RecordingReplaysToTheSameProbes) {
  test::TempDir dir;
  const std::string recording = (dir.path() / "rec.json").string();
  const Outcome first =
      gladefall("--headless --script tests/scenarios/runner.json --record " + recording);
  ASSERT_EQ(first.status, 0);
  const Outcome replay = gladefall("--headless --script " + recording);
  ASSERT_EQ(replay.status, 0);
  EXPECT_EQ(replay.out, first.out);
  std::ifstream in(recording);
  const auto recorded = nlohmann::json::parse(in);
  // Counts the steps that hold a key; contains() gives a bool, so each such step adds one. This
  // catches a recording that lost its key input even if the probes happen to agree.
  int keys = 0;
  for (const auto& step : recorded["steps"])
    keys += step.contains("key");
  EXPECT_EQ(keys, 2) << recorded.dump();
}

// There is no script here, so --frames is what ends the run. Only top-level objects count towards
// the two; Pause is found under the second one, and is written although it is inactive.
TEST(Runner, DumpWritesObjectsWithTheirPlacement) {
  test::TempDir dir;
  const std::string dump = (dir.path() / "dump.json").string();
  ASSERT_EQ(
      gladefall("--headless --frames 2 --scene tests/fixtures/runner.json --dump " + dump).status,
      0);
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"]["name"], "runner");
  ASSERT_EQ(j["objects"].size(), 2u);
  EXPECT_EQ(j["objects"][1]["children"][0]["name"], "Pause");
  EXPECT_EQ(j["objects"][1]["children"][0]["active"], false);
}

TEST(Runner, ProbeAndSetReachAComponentsEnabledFlag) {
  test::TempDir dir;
  // The flag starts as false so that the later change shows; had it started as true, the second
  // probe would pass even if the set step did nothing.
  const std::string scene = dir.write("scene.json", R"({"objects": [{"name": "Speaker",
      "components": [{"type": "AudioSource", "enabled": false}]}]})")
                                .string();
  // Both steps of frame 1 depend on their order in the list: the set comes first, so the probe
  // after it already reads true.
  const std::string script = dir.write("script.json", R"({"steps": [
      {"frame": 0, "probe": ["Speaker/AudioSource.enabled"]},
      {"frame": 1, "set": "Speaker/AudioSource.enabled", "value": true},
      {"frame": 1, "probe": ["Speaker/AudioSource.enabled"]}]})")
                                 .string();
  const std::string dump = (dir.path() / "dump.json").string();
  const Outcome r =
      gladefall("--headless --scene " + scene + " --script " + script + " --dump " + dump);
  ASSERT_EQ(r.status, 0) << r.out;
  const auto probes = test::jsonLines(r.out);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["values"]["Speaker/AudioSource.enabled"], false);
  EXPECT_EQ(probes[1]["values"]["Speaker/AudioSource.enabled"], true);
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["objects"][0]["components"][0]["enabled"], true) << "the flag itself, not a field";

  // The flag takes a boolean only: the number 1 is not converted to true, and the run ends with
  // status 1.
  const std::string bad = dir.write("bad.json", R"({"steps": [
      {"frame": 0, "set": "Speaker/AudioSource.enabled", "value": 1}]})")
                              .string();
  EXPECT_EQ(gladefall("--headless --scene " + scene + " --script " + bad).status, 1);
}

TEST(Runner, AWindowedRunEndsAfterItsFrames) {
  test::TempDir dir;
  const std::string dump = (dir.path() / "dump.json").string();
  // The prefs file lies in the temporary folder, so the run does not depend on prefs left by
  // another one.
  const std::string prefs = (dir.path() / "prefs.json").string();
  // A virtual display; the guard only keeps a run that never ends from holding the suite. The
  // display's system libraries keep allocations for good, which a sanitizer build would report.
  const Outcome r = test::run("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 "
                              "xvfb-run -a " +
                              std::string(GLADEFALL_EXE) + " --frames 5 --prefs " + prefs +
                              " --scene tests/fixtures/runner.json --dump " + dump);
  // A run cut off by timeout would give 124 here, so this check also fails a window that never
  // closes.
  EXPECT_EQ(r.status, 0);
  std::ifstream in(dump);
  ASSERT_TRUE(in) << "the run ended and wrote its dump";
  EXPECT_EQ(nlohmann::json::parse(in)["scene"]["name"], "runner");
}

// Asks for a scene that does not exist, because a failing run must still leave its error line in
// the log file before it exits with 1.
TEST(Runner, LogLinesAlsoGoToTheLogFile) {
  test::TempDir dir;
  const std::string log = (dir.path() / "run.log").string();
  EXPECT_EQ(gladefall("--headless --frames 1 --scene nowhere --log " + log).status, 1);
  std::ifstream in(log);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. If the log was not written, the text is empty and the search below fails.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[error] Scene 'nowhere'"), std::string::npos) << text;
}

// One command line and the exit status it must give. The args may hold an upper-case word such as
// BAD, which the test replaces with the path of a script it has written.
struct ExitCase {
  const char* args;
  int status;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitCase; failures then show the arguments instead of raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.args; }

class RunnerExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(RunnerExit, ReportsFailuresWithItsExitCode) {
  test::TempDir dir;
  // Well-formed, but it probes an object the scene lacks.
  const std::string bad =
      dir.write("bad.json", R"({"steps": [{"frame": 1, "probe": ["Nobody.position"]}]})").string();
  const std::string malformed =
      dir.write("malformed.json", R"({"steps": [{"frame": -1}]})").string();
  const std::string tinyStep =
      dir.write("tiny.json",
                R"({"fixedDt": 1e-30, "steps": [{"frame": 0, "probe": ["time.frame"]}]})")
          .string();
  // This frame is one below the largest signed 64-bit integer: it still parses, but adding 2 to it
  // would overflow.
  const std::string farFrame =
      dir.write("far.json",
                R"({"steps": [{"frame": 9223372036854775806, "key": "a", "down": true}]})")
          .string();
  // 1e400 lies above the largest double, about 1.8e308, so x has no finite value.
  const std::string overflow =
      dir.write("overflow.json",
                R"({"steps": [{"frame": 0, "mouse": "move", "x": 1e400, "y": 0}]})")
          .string();
  std::string args = GetParam().args;
  // The table is built before any temporary folder exists, so paths are filled in here: "--script
  // BAD" becomes "--script" and the path of bad.json. Only the first occurrence of a word is
  // replaced, and a new placeholder in the table needs its own pair here.
  for (auto [key, value] :
       {std::pair{"BAD", bad}, std::pair{"MALFORMED", malformed}, std::pair{"TINYSTEP", tinyStep},
        std::pair{"FARFRAME", farFrame}, std::pair{"OVERFLOW", overflow}}) {
    // Most rows hold no placeholder, and replace() would throw if given npos.
    const std::size_t at = args.find(key);
    if (at != std::string::npos) args.replace(at, std::string(key).size(), value);
  }
  EXPECT_EQ(gladefall(args).status, GetParam().status) << args;
}

// The status depends on where the bad value stands: a step of 1e-30 gives 2 as --fixed-dt but 1
// inside a script, and an excessive frame number likewise. For --fixed-dt both limits are allowed:
// 0.0001 and 0.1 pass, while 0.00009 and 0.2 are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerExit,
    ::testing::Values(
        ExitCase{"--bogus", 2}, ExitCase{"--headless", 2}, ExitCase{"--headless --frames 0", 2},
        ExitCase{"--dt abc --headless --frames 1", 2},
        ExitCase{"--screenshot nope --headless --frames 1", 2},
        ExitCase{"--headless --frames 1 --scene missing", 1},
        ExitCase{"--headless --frames 3 --scene tests/fixtures/runner.json --script BAD", 1},
        ExitCase{"--headless --scene tests/fixtures/runner.json --script MALFORMED", 1},
        ExitCase{"--headless --frames 3 --scene tests/fixtures/runner.json", 0},
        // Physics steps of a sane length only: a tiny one never lets a frame end.
        ExitCase{"--fixed-dt 1e-30 --headless --frames 1", 2},
        ExitCase{"--fixed-dt 0.00009 --headless --frames 1", 2},
        ExitCase{"--fixed-dt 0.2 --headless --frames 1", 2},
        ExitCase{"--fixed-dt 0.0001 --headless --frames 2 --scene tests/fixtures/runner.json", 0},
        ExitCase{"--fixed-dt 0.1 --headless --frames 2 --scene tests/fixtures/runner.json", 0},
        ExitCase{"--headless --scene tests/fixtures/runner.json --script TINYSTEP", 1},
        // Frames far beyond a year of play are refused, not wrapped around.
        ExitCase{"--headless --frames 99999999999999", 2},
        ExitCase{"--headless --scene tests/fixtures/runner.json --script FARFRAME", 1},
        ExitCase{"--headless --scene tests/fixtures/runner.json --script OVERFLOW", 1},
        ExitCase{"--headless --frames 1 --content", 2},
        ExitCase{"--headless --frames 1 --content /nonexistent/gladefall", 1}));

// A content folder of one scene, found through --content or GLADEFALL_CONTENT.
class MovedContent : public ::testing::Test {
protected:
  MovedContent() {
    dir.write("content/project.json",
              R"({"scenes": [{"name": "moved", "path": "scenes/moved.json"}]})");
    // The scene file gives no name of its own, so the "moved" that a probe prints comes from
    // project.json and shows which folder was played.
    dir.write("content/scenes/moved.json", R"({"objects": [{"name": "Here"}]})");
    script =
        dir.write("probe.json", R"({"steps": [{"frame": 0, "probe": ["scene.name"]}]})").string();
  }
  std::string content() const { return (dir.path() / "content").string(); }
  // Gives the probed scene name if the run printed exactly one line. Any other count gives an
  // empty string, so a failed run shows up as a mismatch instead of an index out of range.
  static std::string sceneOf(const Outcome& r) {
    const auto lines = test::jsonLines(r.out);
    return lines.size() == 1 ? lines[0]["values"]["scene.name"].get<std::string>() : "";
  }
  test::TempDir dir;
  std::string script;
};

TEST_F(MovedContent, FolderNamedOnTheCommandLineOrInTheEnvironmentIsPlayed) {
  const Outcome byOption = gladefall("--headless --script " + script + " --content " + content());
  EXPECT_EQ(byOption.status, 0);
  EXPECT_EQ(sceneOf(byOption), "moved");
  const Outcome byEnv =
      gladefall("--headless --script " + script, "GLADEFALL_CONTENT=" + content());
  EXPECT_EQ(byEnv.status, 0);
  EXPECT_EQ(sceneOf(byEnv), "moved");
  // The variable names a folder that does not exist, so "moved" can only come from the option
  // taking precedence.
  const Outcome optionWins = gladefall("--headless --script " + script + " --content " + content(),
                                       "GLADEFALL_CONTENT=/nonexistent/gladefall");
  EXPECT_EQ(sceneOf(optionWins), "moved");
  const Outcome builtIn = gladefall("--headless --script " + script);
  EXPECT_EQ(builtIn.status, 0);
  EXPECT_EQ(sceneOf(builtIn), "start") << "without either, the content the game was built with";
}

} // namespace
} // namespace gf
