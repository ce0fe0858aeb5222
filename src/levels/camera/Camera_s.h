#pragma once
// The camera level (scene 7), one scene from the dusty camera to the end buttons. The player brushes
// four dust spots off, takes the two front screws and the lens off, looks inside through a magnifier
// (the zoom view), swaps the circuit board between four screws and a line of glue, closes the camera
// again with a new lens, glues a new dialer under a second magnifier, swaps the six battery cells and
// the lid, turns the camera round, takes a photo with the flash and wipes a smudge off its screen.
//
// Steps are chained through tween completions; the tools (camera_drag, camscrew_drag, battery_drag,
// tube_drag) and the contact detectors (brushCol, circuitCol) call back into the steps. Which series a
// tool is in is carried by GameManager's camera flags and toolCount.
#include "kit/ButtonEffect.h"
#include "kit/PingPongEffect.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/camera/battery_drag.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/camscrew_drag.h"
#include "levels/camera/circuitCol.h"
#include "levels/camera/tube_drag.h"
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Particles.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class Camera_s : public eng::Component {
  ENG_COMPONENT(Camera_s)
 public:
  bool checkDirt = false;                  // the four dust spots are gone
  eng::Ref<eng::GameObject> maginify2;     // the zoom view, inactive until zoomIn
  int batteryCount = 0;                    // old cells tapped out
  int newBateryCount = 1;                  // number of the next new cell to hand over
  eng::Ref<eng::GameObject> camBack;       // back view, shown by tapSwitchCam
  eng::Ref<eng::GameObject> camFront;      // front view, hidden by tapSwitchCam
  int picCount = 1;                        // number of the photo on the camera's screen

  // The photos' resource path, followed by their number (1 to kPhotos).
  static constexpr const char* kPhotoPath = "Camera/8_External_flash/classic_camera/pic";
  static constexpr int kPhotos = 4;          // the test shots the finished camera takes in turn
  static constexpr int kFrontScrews = 2;     // out of the front ("screw1", "screw2"), later back in
  static constexpr int kCircuitScrews = 4;   // out of the circuit board ("screw_1"...), later back in
  static constexpr int kCells = 6;

  void start() override;
  void update() override;

  // First half: cleaning, front screws, lens, zoom, circuit board.
  void showBtn();
  void camBtn();
  void dragBrush();
  void btnOut();
  void showDriver();
  void dragDriver();
  void rePos();
  void lenseOut();
  void tapLense();
  void showMagnifiyingGlass();
  void dragMG();
  void zoomIn();
  void screwDriverIn();
  void removeChip();
  void oldCircutOut();
  void oldOut();
  void glueIn();
  void dragGlue();
  void spreadGlue();
  void stopGlue();
  void circut2In();
  void dragCircut2();
  void showScrewsAgain();
  void dragScrewsAgain();
  void screwDriverInAgain();
  void dragScrewDriverAgain();
  void rePosAgain();
  void magnifier2Out();
  void layerOut();

  // Second half: new lens, front screws back, dialer, battery, camera test, cloth, end.
  void newLenseIn();
  void dragNewLense();
  void dialerMagnifying();
  void dragCamScrews();
  void screwDriver();
  void dragSecondTime();
  void rePosScrewDriver();
  void magnifier3In();
  void dragMagnifier3();
  void magnifier3Zoomed();
  void glueBottleIn();
  void dragBottle();
  void glueSpread();
  void showRealDialer();
  void glueBottleOut();
  void mangnifier3Out();
  void blackLayerOut();
  void batteryLidCheck();
  void tapLid();
  void showOldBateeries();
  void tapCell(int num);
  void showArrow();
  void dragBattery();
  void nextBattery();
  void dragLid();
  void frontCamFace();
  void camPosition();
  void tapSwitchCam();
  void showCapBtn();
  void captureBtn();
  void offFlash();
  void camBtns();
  void dragCloth();
  void clothOut();
  void showNext();
  void nextBtn();
  void home();
  void replay();
  void rate();

 private:
  void fade(eng::GameObject* o, float alpha, float seconds, void (Camera_s::*then)() = nullptr);
  void leave(int scene);

  kit::Steps steps{*this};
  eng::Part<eng::GameObject> btn{this, "btn"};
  eng::Part<eng::GameObject> btnHit{this, "hit1"};
  kit::Tool<camera_drag> brush{this, "brush"};
  eng::Part<eng::GameObject> dirt{this, "dirt"};
  kit::Tool<camera_drag> driver{this, "screwdriver"};
  eng::Parts<eng::GameObject, kit::Tool<camscrew_drag>> frontScrews{this, "screw", 1, kFrontScrews};
  eng::Part<eng::GameObject> lens{this, "lense"};
  eng::Part<eng::GameObject> lensArrow{this, "pointer_3"};
  kit::Tool<camera_drag> magnifier{this, "magnifier"};
  eng::Part<eng::GameObject> zoomView{this, "magnifier2"};
  eng::Part<eng::GameObject> blackLayer{this, "black_layer"};
  eng::Parts<eng::GameObject, kit::Tool<camera_drag, circuitCol>> circuitScrews{this, "screw_", 1, kCircuitScrews};
  kit::Tool<camera_drag> board{this, "circut"};
  eng::Part<eng::GameObject> boardOutArrow{this, "pointer_6"};
  eng::Part<eng::GameObject> boardInArrow{this, "pointer_5"};
  kit::Tool<tube_drag> glue{this, "glueb"};
  eng::Part<eng::GameObject> glueBody{this, "gluebottle"};
  eng::Part<eng::ParticleSystem> glueDrops{this, "gluepar"};
  kit::Tool<camera_drag> newLens{this, "newlense"};
  kit::Tool<camera_drag> magnifier3{this, "magnifier3"};
  eng::Part<eng::GameObject> newDialerGlued{this, "newdialer"};
  eng::Part<eng::GameObject> brokenDialer{this, "broken_dialer"};
  eng::Part<eng::GameObject> newDialer{this, "new_dialer"};
  eng::Part<eng::GameObject> lid{this, "batterylid"};
  eng::Part<eng::SpriteRenderer> cellArrow{this, "pointer_8"};
  eng::Parts<eng::GameObject> oldCells{this, "oldbattery", 1, kCells};
  eng::Parts<eng::GameObject, kit::Tool<battery_drag>> newCells{this, "newbattery", 1, kCells};
  kit::Tool<battery_drag> newLid{this, "newlid"};
  eng::Part<kit::PingPongEffect> switchCam{this, "switch_cam"};
  eng::Part<eng::GameObject> captureArrow{this, "pointer_9"};
  eng::Part<eng::GameObject> capture{this, "capture_btn"};
  eng::Part<eng::GameObject> flashOn{this, "on_flash"};
  eng::Part<eng::GameObject> flashOff{this, "off_flash"};
  eng::Part<eng::SpriteRenderer> photo{this, "pic"};
  kit::Tool<camera_drag> cloth{this, "cloth"};
  eng::Part<ButtonEffect> homeButton{this, "home"};
  eng::Part<ButtonEffect> replayButton{this, "replay"};
  eng::Part<ButtonEffect> rateButton{this, "rate"};
};
