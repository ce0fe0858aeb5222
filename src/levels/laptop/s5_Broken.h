#pragma once
// The broken-screen scene (scene 6), last scene of the laptop and the tablet. The player fits a new
// screen with the screen tool, glues its four edges and, on the laptop only, turns the device over
// and drives four screws into its bottom plate. The "next" arrow's arrival unlocks the next level, and
// so does a tap on it while it is still sliding in; tapping it returns to the selection through the
// loading screen. Opens with the loading overlay.
//
// screwCount, the back screw in work, is kit::BackScrewCount's static count: the detector on the
// screw slots (CollisionScript) reads that one number.
#include <vector>

#include "kit/CollisionScript.h"
#include "kit/SceneNeeds.h"
#include "kit/Steps.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class s5_Broken : public eng::Component, public kit::BackScrewCount {
  ENG_COMPONENT(s5_Broken)
 public:
  int btnCheck = 0;  // tool button offered last (1, then 2)
  eng::Ref<eng::GameObject> Laptop, Tablet;             // the device bodies with their glue points
  eng::Ref<eng::GameObject> laptoBottom, tabletBottom;  // the bottom plates
  eng::Ref<eng::GameObject> LoadingScene;               // root of the loading overlay
  bool barProgress = false;                 // the overlay runs; the scene sets it

  static std::vector<kit::NameNeed> sceneNeeds();
  // The key that finishing this scene opens: level 2 after the laptop, level 3 after the tablet.
  static const char* unlockKey(int selection);

  void start() override;
  void update() override;

  void gridBtn();
  void tapBtn(int num);
  void dragTool();
  void plier(eng::GameObject& tool);
  void rePosTool();
  void dragToolAgain();
  void btnsOut();
  void laptopOut();
  void backsideLaptop();
  void showScrews();
  void dragScrews();
  void screwDriver();
  void dragItem3();
  void rePosDriver();
  void shownext();
  void nextBtn();
  void next();

 private:
  bool laptop() const;
  // The drag component, scale 1, and an endless pulse to `pulse` over `seconds`.
  void makeDraggable(eng::GameObject& o, eng::Vec3 pulse, float seconds);
  kit::Steps steps{*this};
};
