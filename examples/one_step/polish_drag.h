#pragma once
// The cloth in the finger: over the stain it wipes it away and tells the controller.
#include "examples/one_step/Polish.h"
#include "kit/DragBase.h"
#include "platform/Part.h"

class polish_drag : public kit::DragBase {
  ENG_COMPONENT(polish_drag)
 protected:
  void onDragFrame() override;
  void onRelease() override;

 private:
  eng::Part<Polish> controller{this, "Polish"};
  eng::Part<eng::GameObject> stain{this, "stain"};
};
