#pragma once
// The plain drag component: follows the finger and raises the three events, nothing else. It does not
// keep the moved flag and leaves the object where it is let go.
#include "kit/DragBase.h"

class Drag : public kit::DragBase {
  ENG_COMPONENT(Drag)
 protected:
  bool keepsMovedFlag() const override { return false; }
};
