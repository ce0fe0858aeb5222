#pragma once
// The player's switches: music, sound and vibration, kept in the preferences under "Music", "Sound"
// and "Vibration" (1 on, 0 off). A key never written reads on, so a store from before the switches
// plays as it always did. A switch is obeyed at once: the mixer hears the sound ones as they change.
namespace eng {
class Engine;
}

struct Settings {
  enum class Switch { Music, Sound, Vibration };
  // How long a pulse of the vibration motor lasts.
  static constexpr int kTaskPulseMs = 40;    // a task is done
  static constexpr int kLevelPulseMs = 300;  // a level is finished

  static const char* key(Switch s);
  static bool isOn(const eng::Engine& e, Switch s);
  // Stores the switch and obeys it now.
  static void set(eng::Engine& e, Switch s, bool on);
  // The stored sound switches to the mixer (at start-up, before the first scene).
  static void apply(eng::Engine& e);
  // One pulse of `ms`, unless vibration is switched off.
  static void vibrate(eng::Engine& e, int ms);
};
