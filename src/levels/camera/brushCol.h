#pragma once
// Two jobs on one detector. On a dust spot (tag "dirt") it fades the spot on every physics step that
// the brush's bristles ("brushcol") rub it, and hands the clean spot to "dirt". On the front and the
// circuit screws it reacts when the screwdriver's tip ("drivercol") touches the screw due next: the
// screwdriver leaves the hand, snaps onto the screw and both spin, then the controller moves on.
#include "levels/camera/ScrewDriving.h"
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class brushCol : public eng::Component {
  ENG_COMPONENT(brushCol)
 public:
  static constexpr float kBrushStep = 0.009f;

  bool check = true;   // the spot may still report its completion
  bool check2 = true;  // the brushing sound starts on the next rubbing step

  void onTriggerEnter(eng::BoxCollider& other) override;
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;

  void showNextScrew();
  void showNextCamScrew();

 private:
  eng::Part<eng::GameObject> cleaned{this, "dirt"};
  eng::Part<eng::BoxCollider> bristles{this, "brushcol"};
  camera::ScrewParts screws{this};
};
