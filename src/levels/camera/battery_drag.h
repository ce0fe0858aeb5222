#pragma once
// The six new cells and the new lid: each is carried onto its slot, which lights up as the part; the
// carried sprite is hidden where it was dropped.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class battery_drag : public kit::DragBase {
  ENG_COMPONENT(battery_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
};
