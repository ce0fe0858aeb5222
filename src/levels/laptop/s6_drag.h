#pragma once
// The drag component of the screen-protector scene: the protector is laid on the tablet's screen (slot
// "protectora", the tablet's first child), the tablet is slid into the open pouch.
#include "kit/DragBase.h"
#include "levels/laptop/s6_Protector.h"
#include "platform/Part.h"

class s6_drag : public kit::DragBase {
  ENG_COMPONENT(s6_drag)
 public:
  static constexpr int kCarriedOrder = 20;
  bool check = true;  // the protector's task feedback plays once

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  // The tablet's first child (the protector in place on its screen).
  eng::SpriteRenderer* tabletChild() const;
  void placeProtector();
  void intoPouch();

  eng::Part<s6_Protector> controller{this, "s6_Protector"};
  eng::Part<eng::GameObject> protector{this, "protector"};
  eng::Part<eng::GameObject> protectorSlot{this, "protectora"};
  eng::Part<eng::GameObject> tab{this, "tab"};
  eng::Part<eng::GameObject> tabSlot{this, "taba"};
};
