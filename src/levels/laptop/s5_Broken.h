#pragma once
// The broken-screen scene (scene 6), last scene of the laptop and the tablet. The player fits a new
// screen with the screen tool, glues its four edges and, on the laptop only, turns the device over
// and drives four screws into its bottom plate. The "next" arrow's arrival unlocks the next level, and
// so does a tap on it while it is still sliding in; tapping it returns to the selection through the
// loading screen. Opens with the loading overlay.
//
// screwCount, the back screw in work, is kit::BackScrewCount's static count: the detector on the
// screw slots (CollisionScript) reads that one number.
#include "levels/laptop/Played.h"
#include "kit/CollisionScript.h"
#include "kit/Inside.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/laptop/s5_drag.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "screens/LevelEnd.h"

class s5_Broken : public eng::Component, public kit::BackScrewCount {
  ENG_COMPONENT(s5_Broken)
 public:
  // Where the glue waits for the finger: lying on the desk left of the device.
  static constexpr eng::Vec3 kGlueToolWait{-4.f, -1.45f, 1.f};

  int btnCheck = 0;  // tool button offered last (1, then 2)
  bool barProgress = false;  // the loading overlay runs; the scene sets it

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
  // Writes the key this scene opens (the arrow's arrival and its tap write it again).
  void nextBtn();
  void next();

  // The glue point n (1 to 4) of the device played.
  eng::BoxCollider* gluePoint(int n) const { return glue.played()[n]; }

 private:
  screens::LevelEnd end() const;
  kit::Steps steps{*this};
  eng::Part<eng::SpriteRenderer> bg{this, "bg"};
  // The device bodies with their glue points, and the bottom plates.
  PerDevice<eng::Part<eng::GameObject>> device{{this, "laptopGroup"}, {this, "tabletGroup"}};
  PerDevice<eng::Part<eng::GameObject>> bottom{{this, "laptopbottom"}, {this, "tabletbottom"}};
  eng::Part<eng::GameObject> loading{this, "LoadingScene"};  // the overlay's root
  eng::Part<eng::GameObject> screen{this, "screen"};
  eng::Part<eng::GameObject> laptopBody{this, "laptop"};
  eng::Parts<eng::GameObject> buttons{this, "btn", 1, 2};
  eng::Parts<eng::GameObject> hits{this, "hit", 1, 2};
  // The screen tool, the glue tool, the screwdriver.
  eng::Parts<eng::GameObject, kit::Tool<s5_drag>> tools{this, "item", 1, 3};
  eng::Part<eng::GameObject> toolStand{this, "toolStand"};  // the screwdriver's caddy, coming in with it
  PerDevice<kit::InsideSeries<eng::BoxCollider>> glue{{this, "laptopGroup", "col", 1, 4}, {this, "tabletGroup", "col", 1, 4}};
  eng::Parts<eng::GameObject, kit::Tool<s5_drag>> screws{this, "screw", 1, 4};
  eng::Parts<eng::BoxCollider> screwSlots{this, "screw", 1, 4, "a"};
};
