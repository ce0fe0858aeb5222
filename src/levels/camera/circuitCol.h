#pragma once
// Drives a circuit screw back in once it sits on its slot: when the screwdriver's tip touches the
// screw due next, the screwdriver leaves the hand, snaps on, and it and the slot's screw head spin.
#include "levels/camera/ScrewDriving.h"
#include "platform/Component.h"

class circuitCol : public eng::Component {
  ENG_COMPONENT(circuitCol)
 public:
  void onTriggerEnter(eng::BoxCollider& other) override;
  void showNextScrew();

 private:
  camera::ScrewParts screws{this};
};
