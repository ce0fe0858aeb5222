#pragma once
// The cleaning scene (scene 2), first scene of the laptop and the tablet. Tool buttons slide in on the
// right and are offered one at a time: the spray bottle sprays two splashes of cleaner, the towel wipes
// them off together with the dirt under them and, on the tablet only, the blower dries the drops. Then
// the buttons leave, stars burst and the "next" arrow leads to the device's second scene.
//
// Each step ends by naming the next one on its tween's line (kit::Steps); the drops onto the screen
// come from s1_drag, which calls bottle / rePos / towelOut / blowerOut.
#include <vector>

#include "kit/SceneNeeds.h"
#include "kit/Steps.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class s1_Laptop : public eng::Component {
  ENG_COMPONENT(s1_Laptop)
 public:
  int btnCheck = 0;     // tool buttons offered so far; also names the current tool ("btn"/"item" + n)
  int splashCount = 0;  // splashes sprayed so far
  eng::Ref<eng::GameObject> Laptop, Tablet;  // the device art shown for each choice

  // What this controller and the drags it hands out look up by name.
  static std::vector<kit::NameNeed> sceneNeeds();

  void start() override;

  // The steps in the order they play.
  void gridBtn();
  void tapBtn(int num);
  void dragTool();
  void bottle(eng::GameObject& bottle);
  void handleRotate();
  void playPar();
  void nextPos();
  void bottleOut();
  void rePos(eng::GameObject& towel);
  void dragTowel();
  void towelOut(eng::GameObject& towel);
  void blowerOut(eng::GameObject& blower);
  void gridBtnsOut();
  void shownext();
  void next();

 private:
  kit::Steps steps{*this};
  bool laptop() const;
  int buttons() const;  // 2 on the laptop, 3 (with the blower) on the tablet
  // Makes a tool draggable and starts its idle pulse.
  void makeDraggable(eng::GameObject& tool);
};
