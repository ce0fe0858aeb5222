#pragma once
// The chip scene (scene 4), third scene of the laptop and the tablet. Four new chips pop in and the
// player drops each on its socket; then the soldering iron slides in and its tip is held on each chip
// in the hinted order until the solder shows (gun_col does the soldering); after the fourth the iron
// leaves, the voltmeter check reads the repaired board and "next" leads to the broken-screen scene.
// Opens with the loading overlay. The device only changes sprites, the group shown and the hints.
#include "levels/laptop/Played.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/laptop/s4_drag.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"


class s4_Chips : public VoltmeterCheck {
  ENG_COMPONENT(s4_Chips)
 public:
  static constexpr int kChips = 4;
  static constexpr eng::Vec3 kGunIn{3.9f, -1.05f, 1.f};  // lying on the parts tray, clear of the board
  static constexpr eng::Vec3 kGunGone{9.f, -1.05f, 1.f};
  static const Values kMeter;

  bool checkChips = false;  // the gun has been brought in
  bool barProgress = false;  // the loading overlay runs; the scene sets it

  s4_Chips();
  void afterMeter() override { textOutside(); }
  // The gun's hint for the spot to solder now (GameManager::toolCount), none after the last.
  eng::GameObject* gunHint() const;

  void start() override;
  void update() override;

  void dragParts();
  void dragGun();
  void gunOut();
  void textOutside();
  void shownext();
  void next();

 private:
  void checkChipsPlaced();
  kit::Steps steps{*this};
  eng::Part<eng::SpriteRenderer> bg{this, "bg"};
  PerDevice<eng::Part<eng::GameObject>> device{{this, "laptopGroup"}, {this, "tabletGroup"}};
  eng::Part<eng::GameObject> loading{this, "LoadingScene"};  // the overlay's root
  eng::Parts<eng::GameObject, kit::Tool<s4_drag>> chips{this, "part", 1, kChips};
  eng::Part<eng::GameObject> placed{this, "chips"};
  kit::Tool<s4_drag> gun{this, "gun"};
  eng::Part<eng::GameObject> tray{this, "tray"};  // the chips' tray, and the iron's rest after them
  PerDevice<eng::Parts<eng::GameObject>> gunHints{{this, "arrw", 1, kChips, "", eng::OnlyFor{"laptop"}},
                                                {this, "pointer", 1, kChips, "", eng::OnlyFor{"tablet"}}};
};
