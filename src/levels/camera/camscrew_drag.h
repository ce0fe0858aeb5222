#pragma once
// The two front screws going back: each is carried to its slot, where it is hidden and the slot shows
// the screw head, waiting for the screwdriver.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class camscrew_drag : public kit::DragBase {
  ENG_COMPONENT(camscrew_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
};
