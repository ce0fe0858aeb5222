#pragma once
// The main menu, scene 0: music, the title's hop and the play button's entrance, and the privacy
// gate. On the first launch the privacy panel covers the menu until the player accepts it; the ad
// manager starts only once consent is given. Play leads straight to the level selection; the back
// key opens the quit dialog (the object `exitBox`, which carries ExitDialog: one dialog, see
// docs/screens.md).
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class MainMenu : public eng::Component {
  ENG_COMPONENT(MainMenu)
 public:
  eng::Ref<eng::GameObject> privacyBtnCheck;  // the privacy panel
  eng::Ref<eng::GameObject> col;      // blocks the menu's buttons while the panel is open
  eng::Ref<eng::GameObject> exitBox;  // the quit dialog, hidden in the scene
  bool IsPrivacyOpen = false;          // the back key is ignored meanwhile

  static std::vector<kit::NameNeed> sceneNeeds();

  void start() override;
  void update() override;

  void okBtn();
  void privacyBtn();
  void showBtns();
  void Btns();
  void play();
  void rate();
  void settingsBtn();
  void BtnYes();
  void BtnNo();

 private:
  // The "Play" and "privacybtn" tool buttons.
  void enableMenuButtons(bool on);
  void startAds();

  bool settingsDue_ = false;  // tapped before the panel's pictures were in
};
