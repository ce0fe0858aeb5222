#pragma once
// The cleaning scene (scene 2), first scene of the laptop and the tablet. Tool buttons slide in on the
// right and are offered one at a time: the spray bottle sprays two splashes of cleaner, the towel wipes
// them off together with the dirt under them and, on the tablet only, the blower dries the drops. Then
// the buttons leave, stars burst and the "next" arrow leads to the device's second scene.
//
// Steps are chained through tween completions; the drops onto the screen come from s1_drag.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class s1_Laptop : public eng::Component {
  ENG_COMPONENT(s1_Laptop)
 public:
  int btnCheck = 0;     // tool buttons offered so far; also names the current tool ("btn"/"item" + n)
  int splashCount = 0;  // splashes sprayed so far
  eng::GameObject* Laptop = nullptr;
  eng::GameObject* Tablet = nullptr;

  // What this controller and the drags it hands out look up by name.
  static std::vector<kit::NameNeed> sceneNeeds();

  void start() override;
  void update() override;

  void gridBtn();
  void tapBtn(int num);
  void dragTool();
  void bottle(eng::GameObject& bottle);
  void playPar();
  void nextPos();
  void handleRotate();
  void bottleOut();
  void rePos(eng::GameObject& towel);
  void dragTowel();
  void towelOut(eng::GameObject& towel);
  void blowerOut(eng::GameObject& blower);
  void gridBtnsOut();
  void shownext();
  void nextBtn();
  void next();

 private:
  bool laptop() const;
  // Makes a tool draggable and starts its idle pulse.
  void makeDraggable(eng::GameObject& tool);
};
