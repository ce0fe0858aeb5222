#pragma once
// The screen-protector scene (scene 12), a short finish for the tablet: a tap on the button brings a
// protector film, the player lays it on the tablet's screen, slides the tablet into its pouch and taps
// the pouch to close it; the "next" arrow then loads scene 8 directly. No banner here.
//
// Steps are chained through tween completions (kit::Steps); the two drops come from s6_drag.
#include <vector>

#include "kit/SceneNeeds.h"
#include "kit/Steps.h"
#include "platform/Component.h"

class s6_Protector : public eng::Component {
  ENG_COMPONENT(s6_Protector)
 public:
  bool check = true;  // the button leaves once

  static std::vector<kit::NameNeed> sceneNeeds();

  void start() override;

  void screenBtn();
  void tapScreen();
  void dragItem();
  void btnOut();
  void showCover();
  void tabIn();
  void tapOnPouch();
  void tapPouch();
  void next();

 private:
  // Adds the drag component and the idle pulse.
  void makeDraggable(eng::GameObject& o);
  kit::Steps steps{*this};
};
