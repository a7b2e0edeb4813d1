/*
 * Keeps three places in step: the audio buses and renderer in force, the stored preferences and
 * the panel's controls. Apply goes from store to engine to controls, the setters from the given
 * value to engine to store, and Save from engine to store.
 */
#include "game/menu/settingsMenu.hpp"

#include "engine/audio/audio_module.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "game/progress/saved_progress.hpp"

void settingsMenu::describe(gf::Schema<settingsMenu>& s) {
  s.field("musicSlider", &settingsMenu::musicSlider)
      .field("effectsSlider", &settingsMenu::effectsSlider)
      .field("fullScreenToggle", &settingsMenu::fullScreenToggle);
  s.method("Apply", &settingsMenu::Apply)
      .method("SetMusicVolume", &settingsMenu::SetMusicVolume)
      .method("SetEffectsVolume", &settingsMenu::SetEffectsVolume)
      .method("SetFullScreen", &settingsMenu::SetFullScreen)
      .method("Save", &settingsMenu::Save);
}

void settingsMenu::Apply() {
  const gf::Prefs& prefs = engine().prefs();
  gf::AudioModule& audio = gf::AudioModule::of(engine());
  audio.setBusVolume(gf::AudioBus::Music,
                     prefs.getFloat(progress::kMusicVolume, progress::kMusicVolumeDefault));
  audio.setBusVolume(gf::AudioBus::Effects,
                     prefs.getFloat(progress::kEffectsVolume, progress::kEffectsVolumeDefault));
  // Without a render module the stored choice is skipped and the toggle shows off.
  gf::RenderModule* render = engine().module<gf::RenderModule>();
  if (render && prefs.hasKey(progress::kFullScreen))
    render->setFullscreen(prefs.getInt(progress::kFullScreen) != 0);

  // The sliders show what the buses report, not the stored number, so they are filled after both
  // buses are set. Each control is optional; the settings apply without it.
  if (gf::Slider* m = musicSlider.get())
    m->setValueWithoutNotify(audio.busVolume(gf::AudioBus::Music));
  if (gf::Slider* e = effectsSlider.get())
    e->setValueWithoutNotify(audio.busVolume(gf::AudioBus::Effects));
  if (gf::Toggle* t = fullScreenToggle.get())
    t->setIsOnWithoutNotify(render && render->fullscreen());
}

void settingsMenu::SetMusicVolume(float volume) {
  gf::AudioModule& audio = gf::AudioModule::of(engine());
  audio.setBusVolume(gf::AudioBus::Music, volume);
  // Reading the bus back stores the volume in force, even if the bus altered the one it was given.
  engine().prefs().setFloat(progress::kMusicVolume, audio.busVolume(gf::AudioBus::Music));
}

void settingsMenu::SetEffectsVolume(float volume) {
  gf::AudioModule& audio = gf::AudioModule::of(engine());
  audio.setBusVolume(gf::AudioBus::Effects, volume);
  engine().prefs().setFloat(progress::kEffectsVolume, audio.busVolume(gf::AudioBus::Effects));
}

void settingsMenu::SetFullScreen(bool on) {
  if (gf::RenderModule* render = engine().module<gf::RenderModule>()) render->setFullscreen(on);
  // The choice is stored even without a render module. From here on the key exists, so Apply and
  // Save follow it.
  engine().prefs().setInt(progress::kFullScreen, on ? 1 : 0);
}

void settingsMenu::Save() {
  gf::Prefs& prefs = engine().prefs();
  const gf::AudioModule& audio = gf::AudioModule::of(engine());
  prefs.setFloat(progress::kMusicVolume, audio.busVolume(gf::AudioBus::Music));
  prefs.setFloat(progress::kEffectsVolume, audio.busVolume(gf::AudioBus::Effects));
  // Full screen is stored once chosen, so a run started with --fullscreen keeps its way.
  const gf::RenderModule* render = engine().module<gf::RenderModule>();
  // Windowed with no stored choice writes nothing, full screen writes 1, and windowed with a
  // stored choice writes 0.
  if (render && (render->fullscreen() || prefs.hasKey(progress::kFullScreen)))
    prefs.setInt(progress::kFullScreen, render->fullscreen() ? 1 : 0);
  prefs.save();
}

GF_REGISTER_COMPONENT(settingsMenu)
