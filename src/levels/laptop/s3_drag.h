#pragma once
// The screen scene's drag for the edge tool, the plier, the screwdriver and the voltmeter probes. The
// edge tool, the plier and the probes are dropped the moment they enter their area; the screwdriver
// has no area: while it is held its tip "col" is a trigger and the screw detectors do the work.
#include <string>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class s3_drag : public kit::DragBase {
  ENG_COMPONENT(s3_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  std::string driverHint() const;
  void setJawOrder(int order);
  void dropChip();
  void dropPlier();
};
