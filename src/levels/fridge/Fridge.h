#pragma once
// The fridge level (scene 8). One repair story in a fixed order: tap the fridge (the freezer and its
// bulb show), tap the bulb (the wiring panel comes in), connect three wires and tape six bare spots,
// tap the fridge (the door closes), plug it in and watch the meter climb to the warm reading, unplug,
// tap the fridge to see its back, take the compressor out, check and refill its gas, put it back,
// plug in again and watch the meter settle on the cold reading; "next" opens the camera level.
//
// Where the story stands is carried by the scene itself: which buttons are enabled, which release
// message "fridge" and "plug" hold (one button serves three steps each), which objects carry a drag,
// the two guards below and GameManager::compressorCheck. The wire ends and tapes report back by
// landing under "fixedWires" and "tapes", which update() counts; the compressor and the gas checker
// call checkerIn / checkGas / checkerAgain from fridge_drag.
#include <string_view>

#include "kit/Steps.h"
#include "kit/Tool.h"
#include "kit/ToolButton.h"
#include "levels/fridge/fridge_drag.h"
#include "levels/fridge/fridgewire_drag.h"
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"

class Fridge : public eng::Component {
  ENG_COMPONENT(Fridge)
 public:
  // The meter readings: the bar's width at which each climb stops (strictly wider than this).
  static constexpr float kWarmWidth = 2.55f;
  static constexpr float kColdWidth = 0.4f;
  static constexpr float kBarHeight = 0.1f;
  static constexpr int kWires = 3;  // joined on the panel
  static constexpr int kTapes = 6;  // then wrapped round the joins

  eng::Ref<eng::GameObject> bulb;    // shown with the freezer, hidden when the door closes
  eng::Ref<eng::GameObject> holder;
  bool wiresCheck = false;  // the three wires are connected: the tapes have come in
  bool tapesCheck = false;  // the six tapes are placed: the panel has left
  eng::Ref<eng::GameObject> fridgeFront;  // the front view; the back view replaces it for the gas work
  eng::Ref<eng::GameObject> fridgeBack;

  void start() override;
  void update() override;

  void tapFridge();
  void tapBulb();
  void dragObj();
  void dragTapes();
  void showFridge();
  void tapFridgeAgain();
  void tapPlug();
  void showTemp();
  eng::Sequence temp();
  void socketBtn();
  void tapSocketBtn();
  void fridgeClick();
  void checkerIn();
  void dragChecker();
  void checkGas();
  void showPump();
  void showCheckPoint();
  void tapValve();
  void pumpOut();
  void checkerOut();
  void dragCompressorAgain();
  void checkerAgain();
  void check();
  void fridgeBtn();
  eng::Sequence recheckTemp();
  void shownext();
  void switchOn();
  void next();

  // The bar's width: the temperature the meter shows.
  float indicatorWidth();

 private:
  // The meter's climb (temp, recheckTemp): after `firstWait`, steps of `rate` a 1/60 s frame every
  // 0.1 s until the bar is strictly wider than `reading`; then `reached`.
  eng::Sequence climb(float firstWait, float reading, float rate, void (Fridge::*reached)());
  void warmReading();
  void coldReading();
  // The bar is drawn centred on its object; it keeps its left end where the scene put it, so it
  // grows to the right like a thermometer's column.
  void setIndicatorWidth(float width);
  // The plug is in: the socket board shows it and the power light is on; or out.
  void powered(bool on);

  float barLeft_ = 0;  // local x of the bar's left end
  bool barLeftKnown_ = false;
  kit::Steps steps{*this};
  eng::Part<ToolButton> body{this, "fridge"};
  eng::Part<eng::GameObject> bodyArrow{this, "pointer"};
  eng::Part<eng::GameObject> bulbButton{this, "bulb"};
  eng::Part<eng::GameObject> bulbArrow{this, "pointer1"};
  eng::Part<eng::GameObject> panel{this, "popup"};
  eng::Part<eng::GameObject> panelDim{this, "popupDim"};
  eng::Parts<eng::GameObject, kit::Tool<fridgewire_drag>> wires{this, "col", 1, kWires};
  eng::Part<eng::GameObject> wireArrow{this, "arrw1"};
  eng::Part<eng::GameObject> joinedWires{this, "fixedWires"};
  eng::Parts<eng::GameObject, kit::Tool<fridge_drag>> tapes{this, "tape_", 1, kTapes};
  eng::Part<eng::GameObject> wrappedTapes{this, "tapes"};
  eng::Part<eng::GameObject> door{this, "door"};
  eng::Part<ToolButton> plug{this, "plug"};
  eng::Part<eng::GameObject> plugArrow{this, "pointer2"};
  eng::Part<eng::GameObject> board{this, "plugin"};
  eng::Part<eng::GameObject> light{this, "light"};
  eng::Part<eng::GameObject> meter{this, "meter"};
  eng::Part<eng::GameObject> meterDim{this, "meterDim"};
  eng::Part<eng::SpriteRenderer> bar{this, "indicator"};
  eng::Part<eng::GameObject> warmMark{this, "25f"};
  eng::Part<eng::GameObject> coldMark{this, "5f"};
  kit::Tool<fridge_drag> compressor{this, "compressor"};
  kit::Tool<fridge_drag> checker{this, "gaschecker"};
  eng::Part<eng::GameObject> needle{this, "needle"};
  eng::Part<eng::GameObject> tyre{this, "tyre"};
  eng::Part<eng::GameObject> pump{this, "pump"};
  eng::Part<eng::SpriteRenderer> valve{this, "handle"};
  eng::Part<eng::GameObject> valveArrow{this, "pointer4"};
};
