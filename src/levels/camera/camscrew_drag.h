#pragma once
// The two front screws going back: each is carried to its slot, where it is hidden and the slot shows
// the screw head, waiting for the screwdriver.
#include "kit/DragBase.h"
#include "platform/Part.h"

class Camera_s;

class camscrew_drag : public kit::DragBase {
  ENG_COMPONENT(camscrew_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  // The slot of the screw this drag carries.
  eng::GameObject* slot() const { return slots[screws.numberOf(&gameObject())]; }

  eng::Part<Camera_s> controller{this, "Camera"};
  eng::Parts<eng::GameObject> screws{this, "screw", 1, 2};
  eng::Parts<eng::GameObject> slots{this, "screw", 1, 2, "a"};
};
