#pragma once
// The drag of the circuits on the TV's pop-up panel: a circuit within reach of its slot is placed
// under "Ics", which is how TV counts them. No click on press.
#include "kit/DragBase.h"
#include "platform/Part.h"

class pannel_drag : public kit::DragBase {
  ENG_COMPONENT(pannel_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  // The slot of the circuit this drag carries; null on anything else.
  eng::GameObject* slot() const;

  eng::Parts<eng::GameObject> circuits{this, "ic", 1, 3};
  eng::Parts<eng::GameObject> slots{this, "ic", 1, 3, "a"};
  eng::Part<eng::GameObject> placed{this, "Ics"};
};
