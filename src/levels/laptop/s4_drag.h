#pragma once
// The chip scene's drag for the new chips, the soldering iron and the voltmeter probes. A chip is
// placed the moment it comes within half a unit of its socket; the iron has no target area: while it
// is held its tip "col" is a trigger and gun_col solders whatever spot is due.
#include <string>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class s4_drag : public kit::DragBase {
  ENG_COMPONENT(s4_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  std::optional<eng::Vec3> hintTarget() const override;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool isChip() const;
  bool isGun() const;
  std::string slotName() const { return gameObject().name + "a"; }
  void placeChip();
};
