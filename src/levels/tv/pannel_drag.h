#pragma once
// The drag of the circuits on the TV's pop-up panel (tag "ics"): a circuit within reach of its slot
// is placed under "Ics", which is how TV counts them. No click on press.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class pannel_drag : public kit::DragBase {
  ENG_COMPONENT(pannel_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool isCircuit() const;
};
