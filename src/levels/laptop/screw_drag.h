#pragma once
// The battery scene's drag for the screwdriver during the refitting pass: the same two screw areas as
// the removal pass, but silent; the sounds of the pass come from the controller.
#include "kit/HintedDrag.h"
#include "platform/Part.h"

class s2_Battery;

class screw_drag : public kit::HintedDrag {
  ENG_COMPONENT(screw_drag)
 protected:
  eng::GameObject* hint() const override;
  bool clicks() const override { return false; }
  void onDragFrame() override;

 private:
  eng::Part<s2_Battery> controller{this, "s2_Battery"};
  eng::Parts<eng::GameObject> hints{this, "arrw", 1, 2};  // the right-hand and the left-hand screw
};
