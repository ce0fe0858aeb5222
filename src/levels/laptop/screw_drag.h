#pragma once
// The battery scene's drag for the screwdriver during the refitting pass: the same two screw areas as
// the removal pass, but silent; the sounds of the pass come from the controller.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class screw_drag : public kit::DragBase {
  ENG_COMPONENT(screw_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
};
