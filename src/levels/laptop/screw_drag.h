#pragma once
// The battery scene's drag for the screwdriver during the refitting pass: the same two screw areas as
// the removal pass, but silent; the sounds of the pass come from the controller.
#include "kit/DragBase.h"
#include "platform/Part.h"

class s2_Battery;

class screw_drag : public kit::DragBase {
  ENG_COMPONENT(screw_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  eng::GameObject* hint() const;

  eng::Part<s2_Battery> controller{this, "s2_Battery"};
  eng::Parts<eng::GameObject> hints{this, "arrw", 1, 2};  // the right-hand and the left-hand screw
};
