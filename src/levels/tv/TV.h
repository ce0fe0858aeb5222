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
// "chipsFixed", "Ics" and "fixedWires".
#include <string_view>
#include <vector>

#include "kit/SceneNeeds.h"
#include "kit/Steps.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class TV : public eng::Component {
  ENG_COMPONENT(TV)
 public:
  int chipCount = 0;          // burnt chips tapped away so far
  bool chipCheck = false;     // the new chips have been shown
  bool firstFix = false;      // the gun has come for the chips
  bool secFix = false;        // the gun has come for the circuits
  bool wireFixCheck = false;  // the wiring close-up has left

  static std::vector<kit::NameNeed> sceneNeeds();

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
  // Idle pulse: scale set to `from`, then to `to` and back forever.
  void pulse(eng::GameObject& o, eng::Vec3 from, eng::Vec3 to);
  void enableCollider(std::string_view name);
  // Children of a parent whose count tells the progress; the parent is looked up once.
  int childCount(eng::Ref<eng::GameObject>& held, std::string_view parent);
  void bringGun(float x);

  kit::Steps steps{*this};
  eng::Ref<eng::GameObject> chipsFixed_, ics_, fixedWires_;
};
