/*
 * Maps each switch to its preference key and stores it as 1 or 0. Nothing is cached here: every
 * question goes back to the preferences, so set() must write the new value before apply() reads
 * both sound switches for the mixer.
 */
#include "core/Settings.h"

#include "core/AppConstants.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Services.h"

const char* Settings::key(Switch s) {
  switch (s) {
    case Switch::Music: return AppConstants::MUSIC;
    case Switch::Sound: return AppConstants::SOUND;
    case Switch::Vibration: return AppConstants::VIBRATION;
  }
  // Reached only by a value outside the enum.
  return AppConstants::SOUND;
}

bool Settings::isOn(const eng::Engine& e, Switch s) {
  return e.prefs().getInt(key(s), 1) != 0;
}

void Settings::set(eng::Engine& e, Switch s, bool on) {
  e.prefs().setInt(key(s), on ? 1 : 0);
  apply(e);
}

void Settings::apply(eng::Engine& e) {
  e.setAudioMix({.music = isOn(e, Switch::Music), .sound = isOn(e, Switch::Sound)});
}

void Settings::vibrate(eng::Engine& e, int ms) {
  if (isOn(e, Switch::Vibration)) e.services().vibrate(ms);
}
