#pragma once
// The closing screen: home and replay slide in and are greeted with a burst of stars. Both reset the
// part of the game state that the laptop and tablet chain uses and go through the loading screen,
// home to the main menu and replay to the level selection. Opens with the in-scene loading overlay.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class s7_Final : public eng::Component {
  ENG_COMPONENT(s7_Final)
 public:
  eng::Ref<eng::GameObject> LoadingScene;  // root of the loading overlay
  bool barProgress = false;                 // the overlay runs; the scene sets it

  static std::vector<kit::NameNeed> sceneNeeds();

  void start() override;
  void update() override;

  void Btns();
  void home();
  void replay();
  // The screen's rate step does nothing.
  void rate() {}
};
