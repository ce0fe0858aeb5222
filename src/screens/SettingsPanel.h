#pragma once
// The settings panel: one row per setting, each a round icon, its name and its control, on a panel
// over a shade that takes every touch. The three switches (`musicToggle`, `soundToggle`,
// `vibrationToggle`) flip their setting at once (Settings); the language button (`languageChoice`)
// shows the language the game speaks and goes on to the next one at each tap, kept as the player's
// choice ("Language"), every text on screen changing at once. The panel closes with its own button
// (`settingsClose`) or the back key. A screen that offers it adds it from code when it starts
// (addTo), closed: the main menu, whose `settings` button opens it.
//
// A further row is one call: addRow gives the row's anchor, on which its control goes at
// kControlX (the switches are 1.4 x 0.8 units there).
#include <string>

#include "core/Settings.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class Engine;
class GameObject;
class Text;
}  // namespace eng

class SettingsPanel : public eng::Component {
  ENG_COMPONENT(SettingsPanel)
 public:
  static constexpr const char* kObject = "settingsPanel";  // carries the component
  static constexpr const char* kBox = "settingsBox";       // the panel, inactive while closed
  static constexpr const char* kClose = "settingsClose";
  static constexpr const char* kLanguage = "languageChoice";
  static constexpr int kRows = 4;           // room on the panel
  static constexpr float kControlX = 2.05f; // where a row's control is centred, from the row's anchor

  // Adds the panel, closed, to the running scene.
  static SettingsPanel& addTo(eng::Engine& e);
  // The running scene's panel, or null.
  static SettingsPanel* of(eng::Engine& e);

  // A new row under the last one: its icon, its name (a key of the language tables) and an anchor
  // object for its control (null when the panel is full).
  eng::GameObject* addRow(const std::string& name, const char* labelKey, const char* icon);

  bool isOpen() const;
  void open();
  void close();

  void update() override;

  void Toggle(int row);  // a switch's tap: the row's number
  void Close();
  void NextLanguage();  // the language button's tap

 private:
  struct SwitchRow {
    Settings::Switch setting;
    eng::Ref<eng::GameObject> toggle;
  };
  void addSwitch(Settings::Switch s, const char* name, const char* label, const char* icon);
  void addLanguageChoice();
  void showLanguage();
  void show(const SwitchRow& row);

  eng::Ref<eng::GameObject> box_;
  int rows_ = 0;
  SwitchRow switches_[kRows];
  int switchCount_ = 0;
  eng::Ref<eng::Text> languageName_;
};
