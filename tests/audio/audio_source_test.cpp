/*
 * Plays clips through a real Engine whose audio module talks to a backend that only writes down
 * its calls, then checks both the module's state and those calls. Sources and playClipAtPoint
 * start voices; engine.runFrame moves them on in time, ends those that are over, and passes
 * changed volumes and pans to the backend. Voice ids count up from 1 in each test, and many
 * expected strings rely on that, so adding or reordering sounds changes them. The last test alone
 * uses the SDL backend, on a driver that needs no device.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "tests/support/case_name.hpp"

namespace gf {
namespace {

/// The silent backend's behaviour, with a record of what it was told.
class RecordingBackend final : public AudioBackend {
public:
  // Keeps a reference, so the vector must outlive the backend.
  explicit RecordingBackend(std::vector<std::string>& calls) : m_calls(calls) {}
  const char* name() const override { return "recording"; }
  // The two unnamed parameters are left out of the record, so the expected strings cannot tell
  // calls apart by them.
  void start(VoiceId v, const AudioClipHandle& clip, float volume, float, bool) override {
    m_calls.push_back("start " + std::to_string(v) + " " + clip->name() + " " + str(volume));
  }
  void stop(VoiceId v) override { m_calls.push_back("stop " + std::to_string(v)); }
  void setVolume(VoiceId v, float volume) override {
    m_calls.push_back("volume " + std::to_string(v) + " " + str(volume));
  }
  void setPan(VoiceId v, float pan) override {
    m_calls.push_back("pan " + std::to_string(v) + " " + str(pan));
  }
  void setListenerVolume(float volume) override { m_calls.push_back("listener " + str(volume)); }

private:
  // Writes whole percents, cut towards zero: 0.25 becomes "25%", 0.2499 becomes "24%", and a pan
  // of -0.004 becomes "0%".
  static std::string str(float v) { return std::to_string(static_cast<int>(v * 100)) + "%"; }
  std::vector<std::string>& m_calls;
};

/// A clip of `seconds` of silence.
AudioClipHandle clipOf(const std::string& name, float seconds) {
  // A vector made from a count alone is filled with zeros, which is the silence. The cast drops
  // any fraction of a sample.
  return std::make_shared<const AudioClip>(
      name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate)));
}

class AudioTest : public ::testing::Test {
protected:
  static constexpr float kDt = 1.0f / 60;

  AudioTest() { installAudioModule(engine, std::make_unique<RecordingBackend>(calls)); }
  // Each call adds another object named Speaker. The reference is to a component the scene owns,
  // so it is valid only while that object lives. The clip may be null for a source that plays
  // one-shots only.
  AudioSource& source(AudioClipHandle clip) {
    auto& s = engine.activeScene().createObject("Speaker").addComponent<AudioSource>();
    s.setClip(std::move(clip));
    return s;
  }
  AudioModule& audio() { return AudioModule::of(engine); }
  /// Frames run until `s` stops playing (at most `limit`).
  int framesPlaying(const AudioSource& s, float dt = kDt) {
    // Checks before each frame, so a source that is already silent gives 0. The bound of 1000
    // turns a sound that never ends into a wrong count instead of a hang.
    int n = 0;
    while (s.isPlaying() && n < 1000) {
      engine.runFrame(dt);
      ++n;
    }
    return n;
  }

  // Declared before engine, so it is destroyed after it: the backend handed to the audio module
  // refers to this vector.
  std::vector<std::string> calls;
  Engine engine;
};

// The expected frames are seconds / pitch / dt: 0.25 s at pitch 0.5 lasts 0.5 s, which is 30
// frames of 1/60 s.
struct LengthCase {
  float seconds;
  float pitch;
  float dt;
  int frames;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
  *os << c.seconds << " s at pitch " << c.pitch;
}

// AudioTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlaysForItsLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// The silent backend keeps time: a source plays for exactly its clip's length (over its pitch),
// so routines that wait for a clip's length line up with it.
TEST_P(PlaysForItsLength, InFrames) {
  AudioSource& s = source(clipOf("beep", GetParam().seconds));
  s.setPitch(GetParam().pitch);
  // This frame comes before play() and is not part of the count.
  engine.runFrame(kDt);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(framesPlaying(s, GetParam().dt), GetParam().frames);
}

// Three frames of 0.1 s add up to a hair under 0.3 s in floats: the sound still ends on time.
INSTANTIATE_TEST_SUITE_P(Clips, PlaysForItsLength,
                         ::testing::Values(LengthCase{0.5f, 1, 1.0f / 60, 30},
                                           LengthCase{1, 1, 1.0f / 60, 60},
                                           LengthCase{0.5f, 2, 1.0f / 60, 15},
                                           LengthCase{0.25f, 0.5f, 1.0f / 60, 30},
                                           LengthCase{0.3f, 1, 0.1f, 3}));

TEST_F(AudioTest, PlayRestartsAndStopEnds) {
  AudioSource& s = source(clipOf("music", 1));
  s.play();
  for (int i = 0; i < 30; ++i)
    engine.runFrame(kDt);
  EXPECT_NEAR(s.time(), 0.5f, 1e-4);
  // Half of the clip is left at this point; a play() that merely carried on would end after 30
  // more frames, not 60.
  s.play();
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_EQ(framesPlaying(s), 60) << "a restart plays the whole clip again";
  // The count above ran the clip to its end, so it is started again to give stop() something to
  // end.
  s.play();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, LoopingPlaysOnAndWraps) {
  AudioSource& s = source(clipOf("loop", 0.5f));
  s.setLoop(true);
  s.play();
  // 45 frames are 0.75 s, one full pass of the 0.5 s clip and 0.25 s of the next.
  for (int i = 0; i < 45; ++i)
    engine.runFrame(kDt);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25f, 1e-4);
}

// The source has no clip of its own; each one-shot brings one, and its volume is multiplied by the
// source's: 0.5 * 1 gives 50%, 0.5 * 0.5 gives 25%.
TEST_F(AudioTest, OneShotsOverlapAndDoNotCountAsPlaying) {
  AudioSource& s = source(nullptr);
  s.setVolume(0.5f);
  const AudioClipHandle gold = clipOf("gold", 0.5f);
  s.playOneShot(gold);
  engine.runFrame(kDt);
  s.playOneShot(gold, 0.5f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().playing().size(), 2u);
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 gold 50%", "start 2 gold 25%"}));
  // With the frame between the two starts, the first has now had 30 frames, its full 0.5 s, and
  // the second 29.
  for (int i = 0; i < 29; ++i)
    engine.runFrame(kDt);
  EXPECT_EQ(audio().playing().size(), 1u) << "the first ended, the second plays on";
}

TEST_F(AudioTest, SoundsThatEndInTheSameFrameAllStopOnceAndTheOthersPlayOn) {
  for (const float seconds : {0.1f, 2.0f, 0.1f, 0.1f, 2.0f})
    playClipAtPoint(engine, clipOf("s", seconds), {0, 0, 0}, 1);
  // The short clips last 6 frames. Running 12 leaves room for a second stop of the same voice to
  // show up in the record.
  for (int i = 0; i < 12; ++i)
    engine.runFrame(kDt);
  std::vector<std::string> stops;
  for (const std::string& c : calls)
    if (c.starts_with("stop")) stops.push_back(c);
  // Voices 3 and 4 are neighbours that end together, which would expose a removal that skips the
  // entry after the one it takes out.
  EXPECT_EQ(stops, (std::vector<std::string>{"stop 1", "stop 3", "stop 4"}));
  const auto playing = audio().playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0]->id, 2u);
  EXPECT_EQ(playing[1]->id, 5u);
}

TEST_F(AudioTest, SoundsOfASourceStopWithItButAPointSoundOutlivesItsCaller) {
  AudioSource& s = source(clipOf("hum", 2));
  s.play();
  s.playOneShot(clipOf("bark", 2));
  const VoiceId death = playClipAtPoint(engine, clipOf("death", 1), {3, 4, 0}, 0.5f);
  // The reference s must not be used from here on, as its object is being destroyed. Both of its
  // sounds had almost 2 s left, so their absence is not due to reaching their end.
  engine.activeScene().destroy(s.object());
  engine.runFrame(kDt);
  const auto playing = audio().playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->id, death);
  EXPECT_EQ(playing[0]->position, (Vec3{3, 4, 0}));
  EXPECT_TRUE(audio().isPlaying(death));
}

// Disabling ends the sound at once, with no frame run in between, and play() has no effect until
// the source is enabled again.
TEST_F(AudioTest, DisabledSourcesAreSilent) {
  AudioSource& s = source(clipOf("beep", 1));
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(true);
  s.play();
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, SoundGoesOnWhileTimeIsStopped) {
  AudioSource& s = source(clipOf("menu", 0.5f));
  engine.time().setTimeScale(0);
  s.play();
  // The same 30 frames as with time running: sound advances by the frame's own length, not by
  // scaled time.
  EXPECT_EQ(framesPlaying(s), 30);
}

TEST_F(AudioTest, VolumesReachTheBackend) {
  AudioSource& s = source(clipOf("walk", 1));
  s.play();
  s.setVolume(0.25f);
  engine.runFrame(kDt);
  // Out of range on purpose: it is clamped to 1, and the backend is told the clamped value.
  audio().setListenerVolume(2);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"start 1 walk 100%", "volume 1 25%", "listener 100%"}));
}

TEST_F(AudioTest, EachBusHasItsOwnVolumeOverItsSoundsAlsoWhilePlaying) {
  AudioSource& music = source(clipOf("theme", 10));
  music.setBus(AudioBus::Music);
  music.setLoop(true);
  music.setVolume(0.5f);
  music.play();
  AudioSource& steps = source(clipOf("walk", 10));
  steps.play();
  const VoiceId shot = playClipAtPoint(engine, clipOf("shot", 10), {0, 0, 0}, 0.8f);
  audio().setBusVolume(AudioBus::Music, 0.5f);
  audio().setBusVolume(AudioBus::Effects, 3); // clamped
  engine.runFrame(kDt);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 1);
  // Voice 1 falls to 0.5 * 0.5 = 25%. The Effects bus was clamped to the 1 it already had, so
  // voices 2 and 3 get no volume call.
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 theme 50%", "start 2 walk 100%",
                                             "start 3 shot 80%", "volume 1 25%"}));
  calls.clear();
  audio().setBusVolume(AudioBus::Effects, 0.25f);
  engine.runFrame(kDt);
  // Sources and point sounds are on the Effects bus unless told otherwise: 1 * 0.25 gives 25% and
  // 0.8 * 0.25 gives 20%. The Music voice gets no call.
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 2 25%", "volume 3 20%"}));
  EXPECT_FLOAT_EQ(audio().heardVolume(shot), 0.2f);
  // A source moved to the other bus follows that bus's volume.
  steps.setBus(AudioBus::Music);
  engine.runFrame(kDt);
  EXPECT_NEAR(audio().heardVolume(2), 0.5f, 1e-6);
}

// Pan is the distance from the camera's x divided by half the view's width, held within -1 to 1.
// The camera stands at x 10, so measuring from the world's origin would fail.
TEST_F(AudioTest, SoundsAtAPointArePannedAcrossTheView) {
  SceneObject& cam = engine.activeScene().createObject("Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({10, 0, -10});
  const float half = cam.addComponent<Camera>().halfExtents().x;
  ASSERT_GT(half, 0);
  struct Case {
    float x;
    float pan;
  };
  const Case cases[] = {
      {10, 0}, {10 + half / 2, 0.5f}, {10 - half / 2, -0.5f}, {10 + 3 * half, 1}, {-100, -1}};
  for (const Case& c : cases) {
    const VoiceId v = playClipAtPoint(engine, clipOf("hit", 1), {c.x, 3, 0});
    EXPECT_NEAR(audio().pan(v), c.pan, 1e-5) << "at x " << c.x;
  }
  // Sounds of a source play in the middle; a point sound follows the view as it moves.
  AudioSource& s = source(clipOf("walk", 1));
  s.play();
  // The five cases above took voices 1 to 5, so the source's sound is 6; adding a case shifts this
  // number.
  EXPECT_EQ(audio().pan(6), 0);
  const VoiceId v = playClipAtPoint(engine, clipOf("far", 1), {10 + half, 0, 0});
  calls.clear();
  cam.transform().setPosition({10 + half, 0, -10});
  engine.runFrame(kDt);
  EXPECT_EQ(audio().pan(v), 0);
  // Searches for the one call because the earlier point sounds are still playing and get new pans
  // from the same camera move.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pan " + std::to_string(v) + " 0%"), calls.end());
}

TEST(SdlAudioBackend, PlaysOnTheDummyDriver) {
  // SDL's dummy driver needs no device: this runs the real mixer path headless.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string whyNot;
  // SDL picks its driver when audio is opened, so the variable has to be set before this call.
  auto backend = SdlAudioBackend::open(whyNot);
  if (!backend) GTEST_SKIP() << "SDL audio did not open: " << whyNot;
  const AudioClipHandle clip = clipOf("beep", 0.1f);
  backend->start(1, clip, 0.5f, 1, false);
  backend->start(2, clip, 1, 1.5f, true);
  backend->setVolume(2, 0.2f);
  backend->setPan(2, -0.5f);
  backend->setListenerVolume(0.5f);
  backend->stop(1);
  backend->stop(2);
  // Voice 3 was never started; stopping an unknown id must do no harm. Nothing else is checked
  // here: the test passes if all these calls return.
  backend->stop(3);
  SUCCEED();
}

} // namespace
} // namespace gf
