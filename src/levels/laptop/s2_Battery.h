#pragma once
// The battery scene (scene 5, the tablet's second scene). The screwdriver takes the two lid screws
// out, the lid slides away, a tap takes the old battery out, the voltmeter shows it is low, a message
// says so, the new-battery button brings a new one, the player drags it into the bay, drags the lid
// back and screws both screws in again; stars, and "next" leads to the chip scene.
//
// The removal pass drags the screwdriver with s2_drag, the refitting pass with screw_drag; probes,
// battery and lid are s2_drag too. GameManager::towel tells the drags that the right-hand (first)
// screw of the current pass is still to do. Steps are chained through tween completions (kit::Steps).
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "levels/laptop/s2_drag.h"
#include "levels/laptop/screw_drag.h"
#include "platform/Math.h"
#include "platform/Part.h"


class s2_Battery : public VoltmeterCheck {
  ENG_COMPONENT(s2_Battery)
 public:
  // Where the screwdriver must be carried for the right-hand and the left-hand screw, and where it
  // then sits on the screw.
  static constexpr Zone kRightScrew{1.89f, 2.78f, 0.11f, 0.88f};
  static constexpr Zone kLeftScrew{-2.96f, -2.53f, 0.16f, 0.73f};
  static constexpr eng::Vec3 kOnRightScrew{2.33f, 0.52f, 0.f};
  static constexpr eng::Vec3 kOnLeftScrew{-2.75f, 0.49f, 0.f};
  // The battery bay, for the new battery and for the lid.
  static constexpr Zone kBay{-2.33f, 2.03f, -0.25f, 1.67f};
  static const Values kMeter;
  // Where the lid and the old battery lie put aside on the table: the tablet fills the view but for
  // narrow strips, so they lie there smaller (the lid turned on its side, right of the tablet, below
  // the new-battery button; the old battery under the tablet, where the probes reach it).
  struct Aside {
    eng::Vec3 at, scale;
    float turn;  // degrees about z
  };
  static constexpr Aside kLidAside{{4.05f, -1.55f, 1.f}, {0.42f, 0.42f, 1.f}, 90.f};
  static constexpr Aside kOldAside{{1.f, -2.72f, 1.f}, {0.41f, 0.41f, 1.f}, 0.f};
  static constexpr eng::Vec3 kBtnShown{4.04f, 0.79f, 1.f};  // the new-battery button, offered
  // Where the screwdriver waits for the finger: standing in the caddy on the desk, left of the tablet.
  static constexpr eng::Vec3 kDriverWait{-4.18f, -1.9f, 1.f};

  int screwCount = 0;        // screws taken out in the removal pass; the one being worked on
  int screwDriverCheck = 0;  // times the screwdriver was offered in the refitting pass; the screw due

  s2_Battery();

  void start() override;
  void afterMeter() override { showText(); }

  // Where the screwdriver must be carried now: the right-hand screw first, in both passes.
  static const Zone& dueScrew();
  // The screwdriver reached the screw due: it sits on it, its hint goes and both turn.
  void driverOnScrew(eng::GameObject& tool, eng::GameObject* hint);

  // Removal pass.
  void dragDriver();
  void driverRotate(eng::GameObject& driver);
  void dropScrew();
  void rePos();
  void removeLid();
  void batteryCover();
  void tapbattery();
  // After the voltmeter check.
  void showText();
  void textOut();
  void showBtn();
  void batteryBtn();
  void tapBtn();
  void dragBattery();
  void showLid();
  void dragLid();
  // Refitting pass.
  void showScrews();
  void screwDriver();
  void dragScrewDriver();
  void driverRotateAgain(eng::GameObject& driver);
  void screwDriverPos();
  void btnOut();
  void shownext();
  void next();

 private:
  void screwDone();
  kit::Steps steps{*this};
  // Taken out with s2_drag, driven back in with screw_drag.
  kit::Tool<s2_drag, screw_drag> driver{this, "item1"};
  eng::Parts<eng::GameObject> screws{this, "screw", 1, 2};
  kit::Tool<s2_drag> lid{this, "lid"};
  eng::Part<eng::GameObject> oldBattery{this, "old"};
  eng::Part<eng::SpriteRenderer> oldHint{this, "arrw3"};
  eng::Part<eng::GameObject> message{this, "text"};
  eng::Part<eng::GameObject> newBatteryButton{this, "btn"};
  kit::Tool<s2_drag> newBattery{this, "newBattery"};
  eng::Part<eng::ParticleSystem> screwBurst{this, "hit2"};
  eng::Part<eng::ParticleSystem> buttonBurst{this, "hit3"};
};
