#pragma once
// The drag component of the screen-protector scene: the protector is laid on the tablet's screen (slot
// "protectora", the tablet's first child), the tablet is slid into the open pouch.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class s6_drag : public kit::DragBase {
  ENG_COMPONENT(s6_drag)
 public:
  static constexpr int kCarriedOrder = 20;
  bool check = true;  // the protector's task feedback plays once

  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  bool is(const char* name) const;
  // The tablet's first child (the protector in place on its screen).
  eng::SpriteRenderer* tabletChild() const;
  void placeProtector();
  void intoPouch();
};
