/*
 * Calls are written as JSON text, read back through the scene loader and invoked, and the tests
 * then check what the receiving methods left behind. `call` builds one entry, `scene` wraps the
 * entries in a small scene, and the fixture's `load` writes that to a temporary folder and reads
 * it as a Scene. The last two tests build their BoundCall values in code, to reach states that a
 * scene file does not give them. Effects are read from the `marks` of the target's component and
 * from static members of the receiver, which outlive each scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/template_store.hpp"
#include "engine/ui/bound_call.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {

/// What the calls below reach through their object argument.
class CallMark : public Component {
public:
  int marks = 0;
  static void describe(Schema<CallMark>& s) { s.field("marks", &CallMark::marks); }
};
GF_REGISTER_COMPONENT(CallMark)

/// Methods taking an object, a component by reference and by pointer, and static ones.
class CallReceiver : public Component {
public:
  // Static, so the static `Tally` can count and tests can read results without finding a receiver;
  // the values carry over between tests unless `SetUp` clears them.
  inline static std::vector<std::string> seen;
  inline static int tallies = 0;

  static void describe(Schema<CallReceiver>& s) {
    s.method("Seen", &CallReceiver::Seen)
        .method("Mark", &CallReceiver::Mark)
        .method("MarkTen", &CallReceiver::MarkTen)
        .method("MarkHundred", &CallReceiver::MarkHundred)
        .method("Tally", &CallReceiver::Tally);
  }
  void Seen(SceneObject& o) { seen.push_back(o.path()); }
  void Mark(CallMark& m) { m.marks += 1; }
  void MarkTen(CallMark* m) { m->marks += 10; }
  static void MarkHundred(CallMark& m) { m.marks += 100; }
  static void Tally() { ++tallies; }
};
GF_REGISTER_COMPONENT(CallReceiver)

/// A list of calls set up in a scene file.
class CallList : public Component {
public:
  std::vector<BoundCall> calls;
  static void describe(Schema<CallList>& s) { s.field("calls", &CallList::calls); }
};
GF_REGISTER_COMPONENT(CallList)

namespace {

// `arg` is pasted in as raw JSON, so "3" becomes the number 3, and an empty string leaves the
// "arg" key out altogether.
std::string call(const std::string& method, const std::string& arg) {
  return R"({"object": "Caller", "component": "CallReceiver", "method": ")" + method + "\"" +
         (arg.empty() ? "" : ", \"arg\": " + arg) + "}";
}

/// A scene whose "Caller" holds the calls; the object they pass ("Rooms/Target") comes later in
/// the file, and "Plain" has no component to pass.
std::string scene(const std::vector<std::string>& calls) {
  std::string list;
  for (const std::string& c : calls)
    list += (list.empty() ? "" : ", ") + c;
  // The order matters to the tests: "Caller" is object 0 and its CallList is component 1, which
  // both the dump test's indices and the expected error place rely on.
  return R"({"objects": [
    {"name": "Caller", "components": [{"type": "CallReceiver"},
      {"type": "CallList", "fields": {"calls": [)" +
         list + R"(]}}]},
    {"name": "Plain"},
    {"name": "Rooms", "children": [{"name": "Target", "components": [{"type": "CallMark"}]}]}]})";
}

const std::string kTarget = R"({"object": "Rooms/Target"})";

struct BoundCalls : testing::Test {
  Engine engine;
  test::TempDir dir;

  void SetUp() override {
    CallReceiver::seen.clear();
    CallReceiver::tallies = 0;
  }
  // Each load overwrites the same file, and a LoadError passes through to the test.
  std::unique_ptr<Scene> load(const std::string& text) {
    return readSceneFile(engine, dir.write("calls.json", text), "calls", -1);
  }
  static const std::vector<BoundCall>& callsOf(Scene& s) {
    // The reference points into the scene's component, so the scene must outlive its use.
    return s.findPath("Caller")->getComponent<CallList>()->calls;
  }
  static int marks(Scene& s) { return s.findPath("Rooms/Target")->getComponent<CallMark>()->marks; }
};

TEST_F(BoundCalls, AnObjectArgumentPassesTheObjectOrItsComponentOfTheMethodsClass) {
  auto s = load(scene({call("Seen", kTarget), call("Mark", kTarget), call("MarkTen", kTarget),
                       call("MarkHundred", kTarget), call("Tally", "")}));
  invokeAll(callsOf(*s));
  EXPECT_EQ(CallReceiver::seen, std::vector<std::string>{"Rooms/Target"});
  // 1 + 10 + 100: each digit belongs to one method, so a skipped `MarkTen` would give 101.
  EXPECT_EQ(marks(*s), 111);
  EXPECT_EQ(CallReceiver::tallies, 1);
}

TEST_F(BoundCalls, DumpsWriteTheObjectArgumentBackAndTheDumpLoadsAgain) {
  auto s = load(scene({call("Mark", kTarget)}));
  const json caller = describeObject(*s->findPath("Caller"), false);
  const json& dumped = caller["components"][1]["fields"]["calls"][0];
  EXPECT_EQ(dumped["arg"], json::parse(kTarget));

  const json copy = {{"objects",
                      {caller, describeObject(*s->findPath("Plain"), false),
                       describeObject(*s->findPath("Rooms"), false)}}};
  auto again = load(copy.dump());
  invokeAll(callsOf(*again));
  // The first scene's calls are never invoked, so this single mark comes from the reloaded call.
  EXPECT_EQ(marks(*again), 1);
}

TEST_F(BoundCalls, ArgumentsThatDoNotFitTheMethodFailTheLoadNamingTheCall) {
  struct Case {
    std::string call;
    std::string message;
  };
  // Each `message` is only a fragment looked for in the error text.
  const Case cases[] = {
      {call("Mark", R"({"object": "Plain"})"),
       "CallReceiver.Mark: object 'Plain' has no CallMark to pass"},
      {call("MarkHundred", R"({"object": "Plain"})"),
       "CallReceiver.MarkHundred: object 'Plain' has no CallMark"},
      {call("Mark", "3"), "CallReceiver.Mark takes an object"},
      {call("Seen", ""), "CallReceiver.Seen takes an object"},
      {call("Tally", kTarget), "CallReceiver.Tally takes no argument, not an object"},
      {call("Mark", R"({"object": "Rooms/Target", "also": 1})"), "\"arg\" must be"},
      {call("Mark", R"({"object": "Rooms/Nowhere"})"), "Rooms/Nowhere"},
  };
  for (const Case& c : cases) {
    try {
      load(scene({c.call}));
      ADD_FAILURE() << "accepted " << c.call;
    } catch (const LoadError& e) {
      // The place stops at the list and gives no index within it, so the message has to identify
      // the call.
      EXPECT_EQ(e.place(), "/objects/0/components/1/fields/calls") << c.call;
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.call << ": " << e.what();
    }
  }
}

TEST_F(BoundCalls, AnObjectWithoutTheComponentAtCallTimeIsLoggedNamingTheCall) {
  auto s = load(scene({}));
  const Ref<SceneObject> caller(s->findPath("Caller"));
  const Ref<SceneObject> plain(s->findPath("Plain"));
  LogCapture log;
  // Built in code because the loader rejects "Plain" as an argument of `Mark`; `Tally` comes
  // second to show that a failed call does not stop the ones after it.
  invokeAll({{caller, "CallReceiver", "Mark", plain}, {caller, "CallReceiver", "Tally", {}}});
  EXPECT_TRUE(
      log.contains("bound call Caller/CallReceiver.Mark failed: object 'Plain' has no CallMark"));
  EXPECT_EQ(CallReceiver::tallies, 1);
}

TEST_F(BoundCalls, AnObjectArgumentDestroyedInPlayIsNoError) {
  Scene& s = engine.activeScene();
  SceneObject& caller = s.createObject("Caller");
  caller.addComponent<CallReceiver>();
  SceneObject& target = s.createObject("Target");
  auto& mark = target.addComponent<CallMark>();
  const BoundCall c{Ref<SceneObject>(caller), "CallReceiver", "Mark", Ref<SceneObject>(target)};
  c.invoke();
  // Checked before the destroy, since `mark` is a plain reference into the target.
  EXPECT_EQ(mark.marks, 1);
  s.destroy(target);
  engine.runFrame(1.0f / 60);
  // Capturing starts here, so only the second invoke is judged, and lines below error level are
  // accepted.
  LogCapture log;
  c.invoke();
  for (const LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

} // namespace
} // namespace gf
