#pragma once
// The bare drag of the TV's loose wire ends: it follows the finger and nothing else (no hint, no
// sorting order, no pulse). A wire end let go anywhere but in its socket goes back to where it hung.
// The socket's detector (wire_col) takes it out of the hand when it arrives.
#include "kit/DragBase.h"

class wire_drag : public kit::DragBase {
  ENG_COMPONENT(wire_drag)
 protected:
  bool keepsMovedFlag() const override { return false; }
  void recordStart() override;
  void onRelease() override;
};
