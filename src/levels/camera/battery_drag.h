#pragma once
// The six new cells and the new lid: each is carried onto its slot, which lights up as the part; the
// carried sprite is hidden where it was dropped.
#include "kit/DragBase.h"
#include "platform/Part.h"
#include "platform/Sprite.h"

class Camera_s;

class battery_drag : public kit::DragBase {
  ENG_COMPONENT(battery_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  // The slot of the cell or the lid this drag carries.
  eng::GameObject* slot() const;

  eng::Part<Camera_s> controller{this, "Camera"};
  eng::Parts<eng::GameObject> cells{this, "newbattery", 1, 6};
  eng::Parts<eng::SpriteRenderer> cellSlots{this, "newbattery", 1, 6, "a"};
  eng::Part<eng::GameObject> lid{this, "newlid"};
  eng::Part<eng::SpriteRenderer> lidSlot{this, "newlida"};
};
