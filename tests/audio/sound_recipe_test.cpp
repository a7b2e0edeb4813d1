/*
 * Checks the synthesizer that turns JSON recipes into sound clips, and the way scenes and the
 * audio module load such recipes by name. The first tests measure the samples themselves: their
 * count, peak, sign changes and silent stretches, with expected values worked out from the recipe.
 * A table of bad recipes then pins the file, place and message of each error. The last tests go
 * through an engine whose project points at a content folder, first the fixtures and then the
 * shipped content.
 */
#include "engine/audio/sound_recipe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/load_error.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/template_store.hpp"
#include "tests/support/case_name.hpp"

namespace gf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFixtures = fs::path(GLADEFALL_SOURCE_DIR) / "tests/audio/fixtures";
constexpr double kRate = AudioClip::kSampleRate;

AudioClipHandle sound(const std::string& recipe) {
  return synthesizeSound(json::parse(recipe), "test", "test.json");
}

/// Sign changes in [from, to) seconds: twice the frequency times the span, for a plain wave.
int crossings(const AudioClip& clip, double from, double to) {
  const auto& s = clip.samples();
  int n = 0;
  // Starts one sample late because each is compared with the one before. Zero counts as not
  // negative, so a wave that drops to exactly zero and rises again adds nothing.
  for (auto i = static_cast<std::size_t>(from * kRate) + 1;
       i < static_cast<std::size_t>(to * kRate) && i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

TEST(SoundRecipe, SameRecipeSameSamples) {
  const std::string recipe = R"({"wave": "noise", "frequency": 900, "noise": 0.3,
      "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "hold": 0.1, "release": 0.1}})";
  const AudioClipHandle a = sound(recipe);
  const AudioClipHandle b = sound(recipe);
  ASSERT_FALSE(a->samples().empty());
  EXPECT_EQ(a->samples(), b->samples());
  // Cuts off the closing brace and puts it back after one more key, so the two recipes differ in
  // their seed alone.
  const AudioClipHandle reseeded = sound(recipe.substr(0, recipe.size() - 1) + R"(, "seed": 7})");
  EXPECT_NE(a->samples(), reseeded->samples());
}

TEST(SoundRecipe, EffectLastsItsEnvelope) {
  const AudioClipHandle clip = sound(R"({"envelope":
      {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "hold": 0.1, "release": 0.2}})");
  // 0.01 + 0.05 + 0.1 + 0.2 = 0.36 s; sustain is a level and adds no time.
  EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(std::lround(0.36 * kRate)));
  EXPECT_NEAR(clip->length(), 0.36f, 1e-4);
  // Silent at the very start and fading to nothing at the very end.
  EXPECT_EQ(clip->samples().front(), 0.0f);
  EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
}

TEST(SoundRecipe, PitchSweepRisesAndVolumeCaps) {
  const AudioClipHandle clip = sound(R"({"wave": "sine", "frequency": 200,
      "frequencyEnd": 800, "volume": 0.5, "envelope": {"attack": 0, "hold": 1, "release": 0}})");
  // A sweep by equal ratios has 200 x 4^0.05 = 214 Hz in the middle of the first tenth, hence 21.4
  // waves with two sign changes each. The tolerances leave room for where the window cuts a wave.
  const int early = crossings(*clip, 0.0, 0.1);
  const int late = crossings(*clip, 0.9, 1.0);
  EXPECT_NEAR(early, 2 * 21.4, 4); // about 214 Hz over the first tenth
  EXPECT_NEAR(late, 2 * 75, 6);    // about 750 Hz over the last
  const auto loudest = std::max_element(clip->samples().begin(), clip->samples().end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_NEAR(std::abs(*loudest), 0.5f, 1e-3);
}

TEST(SoundRecipe, DutySetsTheShareOfTheHighPart) {
  const AudioClipHandle clip = sound(R"({"wave": "square", "frequency": 100, "duty": 0.25,
      "envelope": {"attack": 0, "hold": 1, "release": 0}})");
  const auto high =
      std::count_if(clip->samples().begin(), clip->samples().end(), [](float s) { return s > 0; });
  EXPECT_NEAR(static_cast<double>(high) / clip->samples().size(), 0.25, 0.01);
}

TEST(SoundRecipe, MusicPlaysItsNotesAndRests) {
  // 120 beats per minute: a beat is 0.5 s. A4, a rest, then A4 for two beats; a bass under it.
  const AudioClipHandle clip = sound(R"({"tempo": 120, "beats": 6, "voices": [
      {"wave": "square", "volume": 0.5, "notes": ["A4", "-", "A4:2"],
       "envelope": {"attack": 0, "release": 0}},
      {"wave": "triangle", "volume": 0.5, "notes": ["-:2", "A2:2"]}]})");
  // Six beats of 0.5 s, although the notes of both voices cover four: "beats" sets the length and
  // the last two stay empty.
  EXPECT_NEAR(clip->length(), 3.0f, 1e-4);
  // The bass rests for its first two beats, so only the square wave is heard: 440 Hz x 0.1 s x 2
  // sign changes = 88.
  EXPECT_NEAR(crossings(*clip, 0.1, 0.2), 88, 2); // A4 is 440 Hz
  const auto& s = clip->samples();
  // The second beat is a rest in both voices, so the sum has to be exactly 0.
  const auto rest =
      std::all_of(s.begin() + static_cast<long>(0.5 * kRate),
                  s.begin() + static_cast<long>(1.0 * kRate), [](float v) { return v == 0; });
  EXPECT_TRUE(rest);
  const auto tail = std::all_of(s.begin() + static_cast<long>(2.0 * kRate), s.end(),
                                [](float v) { return v == 0; });
  EXPECT_TRUE(tail) << "the loop's last beats are silent";
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::abs(v) <= 1; }));
}

using gftest::PrintTo;

// place is where in the JSON the error must point, written as a path with "/" for the whole
// recipe; message is just a part of the expected text.
struct BadRecipe {
  const char* name;
  const char* json;
  const char* place;
  const char* message;
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrors, NameTheFileAndThePlace) {
  try {
    synthesizeSound(json::parse(GetParam().json), "bad", "bad.json");
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.place(), GetParam().place);
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

// A recipe with "voices" is music even without a tempo, which is why NoTempo reports a missing
// key. "hold" is allowed in an effect's envelope but not in a voice's. LoopShorterThanNotes puts
// three beats of notes into a loop of two. The lambda makes each row's name part of the test name,
// so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeErrors,
    ::testing::Values(
        BadRecipe{"NotAnObject", R"([1, 2])", "/", "expected an object"},
        BadRecipe{"UnknownWave", R"({"wave": "organ"})", "/wave", "expected \"sine\""},
        BadRecipe{"UnknownKey", R"({"pitch": 2})", "/pitch", "unknown key 'pitch'"},
        BadRecipe{"FrequencyTooLow", R"({"frequency": 0})", "/frequency", "from 20 to 20000"},
        BadRecipe{"DutyOutOfRange", R"({"duty": 1})", "/duty", "from 0.01 to 0.99"},
        BadRecipe{"NegativeRelease", R"({"envelope": {"release": -1}})", "/envelope/release",
                  "from 0 to 10"},
        BadRecipe{"NoSound", R"({"envelope": {"attack": 0, "release": 0}})", "/",
                  "its times add up to 0"},
        BadRecipe{"HoldInMusic", R"({"tempo": 100, "voices": [{"notes": ["C4"],
                  "envelope": {"hold": 1}}]})",
                  "/voices/0/envelope/hold", "unknown key"},
        BadRecipe{"NoVoices", R"({"tempo": 100, "voices": []})", "/voices", "at least one"},
        BadRecipe{"NoTempo", R"({"voices": [{"notes": ["C4"]}]})", "/tempo", "missing"},
        BadRecipe{"BadNoteName", R"({"tempo": 100, "voices": [{"notes": ["C4", "H4"]}]})",
                  "/voices/0/notes/1", "expected a note"},
        BadRecipe{"BadOctave", R"({"tempo": 100, "voices": [{"notes": ["C9"]}]})",
                  "/voices/0/notes/0", "expected a note"},
        BadRecipe{"ZeroBeats", R"({"tempo": 100, "voices": [{"notes": ["C4:0"]}]})",
                  "/voices/0/notes/0", "expected a note"},
        BadRecipe{"LoopShorterThanNotes", R"({"tempo": 100, "beats": 2,
                  "voices": [{"notes": ["C4", "D4", "E4"]}]})",
                  "/voices/0/notes", "more than the loop's"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return info.param.name; });

Project projectAt(const fs::path& dir) {
  Project p;
  p.setContentDir(dir);
  return p;
}

TEST(SoundFiles, SceneFieldsLoadRecipesByName) {
  Engine engine(projectAt(kFixtures));
  installAudioModule(engine);
  ASSERT_TRUE(engine.scenes().loadNow((kFixtures / "scenes/speaker.json").string()));
  auto* s = engine.activeScene().find("Speaker")->getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // Equal handles point at the same clip, so the scene and the module share one clip per name.
  EXPECT_EQ(s->clip(), AudioModule::of(engine).clip("blip"));
  EXPECT_NEAR(s->clip()->length(), 0.15f, 1e-4);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
  EXPECT_EQ(s->volume(), 0.5f);
  EXPECT_EQ(describeObject(s->object(), false)["components"][0]["fields"]["clip"], "blip");
}

TEST(SoundFiles, ABadRecipeRefusesTheSceneNamingBothFiles) {
  Engine engine(projectAt(kFixtures));
  try {
    readSceneFile(engine, kFixtures / "scenes/broken.json", "broken", -1);
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    // The place is the field in the scene that names the sound, while the text also carries the
    // recipe's own file and the place inside it.
    EXPECT_EQ(e.place(), "/objects/0/components/0/fields/clip");
    EXPECT_NE(what.find("broken.json: /envelope/release: expected a number from 0 to 10"),
              std::string::npos)
        << what;
  }
  EXPECT_THROW(AudioModule::of(engine).clip("nothing"), LoadError);
}

TEST(SoundFiles, ShippedRecipesSynthesise) {
  const fs::path content = fs::path(GLADEFALL_SOURCE_DIR) / "content";
  Engine engine(projectAt(content));
  for (const char* name : {"jump", "land", "walk", "hurt", "death", "pickup", "music_loop"}) {
    const AudioClipHandle clip = AudioModule::of(engine).clip(name);
    EXPECT_GT(clip->length(), 0.05f) << name;
  }
  // Goes over the folder as well, so a recipe added later is tested without changing the list
  // above; the file name without .json is the clip's name.
  for (const auto& entry : fs::directory_iterator(content / "sounds")) {
    if (entry.path().extension() != ".json") continue;
    EXPECT_NO_THROW(AudioModule::of(engine).clip(entry.path().stem().string())) << entry.path();
  }
}

} // namespace
} // namespace gf
