#pragma once
// The screen-and-wiring scene (scene 3, the laptop's second scene; played on its own it shows the
// tablet branch). Laptop: two tool buttons slide in; the plier grips the screen and carries it off,
// the body slides out and its underside in, the screwdriver takes four screws out (each through the
// screw detector CollisionScript, which calls rePosTool), the buttons leave and the voltmeter check
// runs. Tablet: the edge tool runs round the glass first, one button offers the plier, and the
// voltmeter check follows the underside at once. Both end with "next" to the chip scene.
#include "levels/laptop/Played.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "levels/laptop/s3_drag.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Ref.h"

class s3_Screen : public VoltmeterCheck {
  ENG_COMPONENT(s3_Screen)
 public:
  static constexpr Zone kChipTarget{-1.84f, 2.02f, 0.66f, 2.22f};
  static constexpr Zone kPlierLaptop{1.22f, 3.5f, -1.77f, 0.07f};
  static constexpr Zone kPlierTablet{0.1f, 2.2f, -2.94f, -0.9f};
  static const Values kMeter;
  // Where the laptop's underside lies once turned over: wholly in sight, its front 0.1 clear of the
  // view's bottom edge.
  static constexpr eng::Vec3 kLaptopBottomIn{0.f, -1.8f, 1.f};
  // The same for the opened tablet; both hold their battery at the same height, where the probes go.
  static constexpr eng::Vec3 kTabletBottomIn{0.08f, -0.81f, 1.f};
  // The two tool buttons on the right edge, high enough to stay clear of the underside's corner screw.
  static constexpr eng::Vec3 kBtn1{3.88f, 2.3f, 1.f};
  static constexpr eng::Vec3 kBtn2{3.88f, 0.65f, 1.f};
  // Where each screw taken out of the underside is put (local to the underside): on the desk beside
  // it, the right-hand ones right of it above the "next" arrow's rest, the left-hand ones left of it.
  static constexpr eng::Vec3 kScrewOutLaptop[4] = {{4.45f, 0.5f, 1.f}, {-4.45f, -0.75f, 1.f}, {4.45f, 0.1f, 1.f}, {-4.45f, -1.1f, 1.f}};

  int btnCheck = 0;    // tool buttons offered; the one on offer is button btnCheck, with its tool
  int screwCount = 0;  // screws taken out (laptop)

  s3_Screen();
  void afterMeter() override { textOutside(); }

  void start() override;

  void dragChip();
  void moveChip(eng::GameObject& chip);
  void chipPos2();
  void chipPos3();
  void chipPos4();
  void chipOut();
  void showBtns();
  void gridBtn();
  void tapBtn(int num);
  void dragTool();
  void plier(eng::GameObject& plier);
  void plierOut();
  void laptopOut();
  void flipLaptop();
  void rePosTool();
  void item2Pos();
  void BtnsOut();
  void textOutside();
  void shownext();
  void next();

 private:
  void slideButtonsIn();
  void chipLeg(eng::Vec3 turn, eng::Vec3 to, void (s3_Screen::*next)());
  // Tool n: the plier (1) or the screwdriver (2).
  const kit::Tool<s3_drag>* tool(int n) const { return n == 1 ? &plier_ : n == 2 ? &driver : nullptr; }
  kit::Steps steps{*this};
  eng::Part<eng::SpriteRenderer> bg{this, "bg"};
  // Each device's body, its underside and its battery.
  PerDevice<eng::Part<eng::GameObject>> body{{this, "laptop"}, {this, "tablet"}};
  PerDevice<eng::Part<eng::GameObject>> underside{{this, "laptopbottom"}, {this, "tabletbottom"}};
  PerDevice<eng::Part<eng::GameObject>> battery{{this, "laptopBattery"}, {this, "tabletBattery"}};
  eng::Parts<eng::GameObject> buttons{this, "btn", 1, 2};
  eng::Parts<eng::GameObject> hits{this, "hit", 1, 2};
  kit::Tool<s3_drag> edgeTool{this, "chip"};
  kit::Tool<s3_drag> plier_{this, "item1"};
  kit::Tool<s3_drag> driver{this, "item2"};
  eng::Parts<eng::GameObject> screws{this, "screw", 1, 4};
};
