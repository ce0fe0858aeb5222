#pragma once
// The chip scene's drag for the new chips and the soldering iron. A chip is placed the moment it comes
// within half a unit of its socket; the iron has no target area: while it is held its tip "col" is a
// trigger and gun_col solders whatever spot is due.
#include "kit/DragBase.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class s4_Chips;

class s4_drag : public kit::DragBase {
  ENG_COMPONENT(s4_drag)
 public:
  std::optional<eng::Vec3> hintTarget() const override;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool isGun() const { return &gameObject() == gun; }
  // The socket of the chip carried (none for the iron).
  eng::GameObject* slot() const;
  void placeChip();

  eng::Part<s4_Chips> controller{this, "s4_Chips"};
  eng::Part<eng::GameObject> gun{this, "gun"};
  eng::Part<eng::BoxCollider> tip{this, "col"};
  eng::Part<eng::GameObject> placed{this, "chips"};
  eng::Parts<eng::GameObject> chips{this, "part", 1, 4};
  eng::Parts<eng::GameObject> slots{this, "part", 1, 4, "a"};
};
