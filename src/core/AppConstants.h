#pragma once
// Preference keys. In the level keys 1 means open, despite the word in the key; level 1 has none.

struct AppConstants {
  static constexpr const char* CHECK_LEVEL_2_LOCKED = "LEVEL_2_LOCKED";
  static constexpr const char* CHECK_LEVEL_3_LOCKED = "LEVEL_3_LOCKED";
  static constexpr const char* CHECK_LEVEL_4_LOCKED = "LEVEL_4_LOCKED";
  static constexpr const char* CHECK_LEVEL_5_LOCKED = "LEVEL_5_LOCKED";
  // 0 never launched, 1 the privacy panel is to be shown, 2 accepted.
  static constexpr const char* PRIVACY = "Privacy";
  // 1 consent given, 0 declined.
  static constexpr const char* CONSENT_SET = "ConsentSet";
  // The player's switches: 1 on, 0 off; absent reads on (Settings).
  static constexpr const char* MUSIC = "Music";
  static constexpr const char* SOUND = "Sound";
  static constexpr const char* VIBRATION = "Vibration";
};
