#pragma once
// The screen-protector scene (scene 12), a short finish for the tablet: a tap on the button brings a
// protector film, the player lays it on the tablet's screen, slides the tablet into its pouch and taps
// the pouch to close it; the "next" arrow then loads scene 8 directly. No banner here.
//
// Steps are chained through tween completions (kit::Steps); the two drops come from s6_drag.
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "platform/Component.h"
#include "platform/Part.h"

class s6_drag;

class s6_Protector : public eng::Component {
  ENG_COMPONENT(s6_Protector)
 public:
  bool check = true;  // the button leaves once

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
  kit::Steps steps{*this};
  eng::Part<eng::GameObject> btn{this, "btn"};
  eng::Part<eng::GameObject> hit{this, "hit"};
  kit::Tool<s6_drag> protector{this, "protector"};
  eng::Part<eng::GameObject> pouch{this, "tab_cover"};
  kit::Tool<s6_drag> tab{this, "tab"};
  eng::Part<eng::GameObject> cover{this, "cover"};
  eng::Part<eng::GameObject> tabInPouch{this, "taba"};
  eng::Part<eng::GameObject> closed{this, "closed"};
};
