#pragma once
// The TV level (scene 9), one chain of steps: the front view gives way to the back, the player takes
// the back cover's four screws out, taps three burnt chips away, places and solders three new chips,
// places and solders three circuits on a panel, plugs three wires into their sockets, closes the
// cover with four screws, swaps the cracked front screen for a new one and switches the TV on. The
// "next" arrow opens level 4.
//
// Steps chain through tween completions (kit::Steps), tool-button taps ("damag" + N, "broken", "off", "next"),
// the screw detectors (col_script, screw_script), the TV tools (tv_drag, pannel_drag, wire_drag,
// wire_col, gun2_col, gun3_col) and four per-frame checks that watch how many parts sit under
// "chipsFixed", "Ics" and "fixedWires". Every object it works on is a part, below.
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/tv/gun3_col.h"
#include "levels/tv/pannel_drag.h"
#include "levels/tv/tv_drag.h"
#include "levels/tv/wire_drag.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class TV : public eng::Component {
  ENG_COMPONENT(TV)
 public:
  static constexpr int kScrews = 4;    // hold the back cover
  static constexpr int kChips = 3;     // burnt ones out, then new ones soldered in
  static constexpr int kCircuits = 3;  // soldered on the panel after the chips
  static constexpr int kWires = 3;
  // The chip rack stands beside the TV only while it holds chips; it waits off the right edge.
  static constexpr eng::Vec3 kRackIn{3.85f, -0.38f, 2.f};
  static constexpr eng::Vec3 kRackOut{8.6f, -0.38f, 2.f};
  // The back cover, taken off, is put aside on the bench (the back's local units; world (3.75, -2.45)).
  static constexpr eng::Vec3 kCoverAside{3.75f, -1.41f, 0.f};
  static constexpr eng::Vec3 kCoverAsideSize{0.35f, 0.35f, 1.f};

  int chipCount = 0;          // burnt chips tapped away so far
  bool chipCheck = false;     // the new chips have been shown
  bool firstFix = false;      // the gun has come for the chips
  bool secFix = false;        // the gun has come for the circuits
  bool wireFixCheck = false;  // the wiring close-up has left

  void start() override;
  void update() override;

  // Opening the back.
  void showBroken();
  void showScrewDriver();
  void dragDriver();
  void rePosTool();
  void reposSD();
  void coverRemoved();
  // Burnt chips out, new chips in.
  void removeChips();
  void removeChip(int num);
  void dragChips();
  void showArrows();
  // Circuits on the panel.
  void gunOut();
  void showPopup();
  void showParts();
  void dragParts();
  void gunOutAgain();
  void popupOut();
  void showPannelChip();
  // Wiring.
  void wiresPopup();
  void dragWires();
  void showPanelWires();
  // Closing the back.
  void backCover();
  void showScrews();
  void screwDriverAgain();
  void dragSDriver();
  void rePosSD();
  // New screen and switching on.
  void standOut();
  void tvInside();
  void screenBtn();
  void tapScreen();
  void newScreen();
  void dragScreen();
  void newScreenDisplay();
  void extBtn();
  void tapSwitch();
  void shownext();
  void next();

 private:
  // The four checks of every frame, each firing once.
  void checkChipsRemoved();
  void checkChipsFixed();
  void checkCircuitsFixed();
  void checkWiresFixed();
  void bringGun(float x);

  kit::Steps steps{*this};
  // The TV, front and back.
  eng::Part<eng::GameObject> front{this, "tv"};
  eng::Part<eng::GameObject> back{this, "stand"};
  eng::Part<eng::GameObject> backCoverPlate{this, "back_cover"};
  kit::Tool<tv_drag> driver{this, "item1"};
  eng::Part<eng::BoxCollider> driverTip{this, "col"};
  eng::Parts<eng::GameObject> screwsOut{this, "screw", 1, kScrews};
  eng::Parts<eng::GameObject> screwsIn{this, "screw", 1, kScrews, "a"};
  // Chips.
  eng::Parts<eng::GameObject> burntChips{this, "damag", 1, kChips};
  eng::Parts<eng::GameObject> burntArrows{this, "arrw_", 1, kChips};
  eng::Parts<eng::GameObject, kit::Tool<tv_drag>> newChips{this, "chip", 1, kChips};
  eng::Part<eng::GameObject> chipsFixed{this, "chipsFixed"};
  eng::Part<eng::GameObject> chipRack{this, "chipTray"};
  eng::Parts<eng::GameObject> chipPoints{this, "chip_", 1, kChips, "a"};
  kit::Tool<tv_drag> gun{this, "gun"};
  kit::Tool<gun3_col> gunTip{this, "guncol"};
  // Circuits.
  eng::Part<eng::GameObject> popup{this, "popup"};
  eng::Part<eng::GameObject> popupDim{this, "popupDim"};
  eng::Parts<eng::GameObject, kit::Tool<pannel_drag>> circuits{this, "ic", 1, kCircuits};
  eng::Part<eng::GameObject> circuitsFixed{this, "Ics"};
  eng::Parts<eng::GameObject> circuitPoints{this, "ic_", 1, kCircuits, "a"};
  eng::Part<eng::GameObject> panelChip{this, "panel_chip"};
  // Wiring.
  eng::Part<eng::GameObject> wiresPanel{this, "wirespopup"};
  eng::Part<eng::GameObject> wiresDim{this, "wirespopupDim"};
  eng::Part<eng::GameObject> hand{this, "pointer"};
  eng::Parts<eng::GameObject, kit::Tool<wire_drag>> wireEnds{this, "wire_", 1, kWires};
  eng::Part<eng::GameObject> wiresFixed{this, "fixedWires"};
  eng::Part<eng::GameObject> panelWires{this, "wires"};
  // The new screen and the switch.
  eng::Part<eng::GameObject> brokenScreen{this, "broken"};
  eng::Part<eng::GameObject> brokenArrow{this, "arrw1"};
  kit::Tool<tv_drag> newScreenPart{this, "newscreen"};
  eng::Part<eng::GameObject> newScreenLit{this, "newscreena"};
  eng::Part<eng::GameObject> switchButton{this, "off"};
  eng::Part<eng::GameObject> switchArrow{this, "btnArrw"};
  eng::Part<eng::GameObject> blueScreen{this, "bluescreen"};
};
