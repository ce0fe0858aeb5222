#pragma once
// The level selection, scene 1: five cards (laptop, tablet, TV, fridge, camera). Level 1 is always
// open; the others open with their level keys. Tapping an open card stores the level and starts its
// first scene through the loading screen. The scene opens with the in-scene loading overlay; once
// that has ended the back key returns to the main menu. A tap on a closed card opens nothing, but
// shakes its padlock and plays the "not here" sound, so the player sees why.
#include <array>
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace eng {
class GameObject;
}

class Select : public eng::Component {
  ENG_COMPONENT(Select)
 public:
  eng::Ref<eng::GameObject> LoadingScene;  // root of the loading overlay
  bool barProgress = false;                 // the overlay runs; the scene sets it
  bool backToMain = false;                  // the back key leads to the main menu

  static std::vector<kit::NameNeed> sceneNeeds();
  // The scene index that the card with this number starts, or -1 for no level.
  static int firstSceneOf(int level);

  void start() override;
  void update() override;

  void tapSel(int num);
  void showSel();
  void showText();

  // Seconds a padlock shakes after a tap on its closed card.
  static constexpr float kShakeSeconds = 0.4f;
  // A press on an open card this soon after a full-screen ad covered the screen was aimed at the card
  // (the ad came up under the finger): the card's level starts once the ad is closed. Later presses
  // are taps on the ad.
  static constexpr double kAimedAtCardSeconds = 0.5;

 private:
  // The closed card (2 to 5) under a press at this screen point, or 0.
  int closedCardAt(eng::Vec2 screen);
  // The number of the card, open or closed, nearest under this screen point; 0 if none.
  int cardAt(eng::Vec2 screen);
  void keepTapUnderAd();
  void lockedTap(int card);
  eng::Sequence shake(int card);

  std::array<double, 6> shakeStart_{};  // per card; a tap during the shake starts it over
  std::array<bool, 6> shaking_{};
  double coveredSince_ = -1;  // real time the ad covered the screen; -1 while uncovered
  int cardUnderAd_ = 0;       // the card tapped as the ad came up
};
