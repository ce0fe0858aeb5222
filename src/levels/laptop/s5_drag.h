#pragma once
// The drag component of the broken-screen scene: the screen tool fits the new screen when it reaches
// the device, the glue tool arms the glue point due next (the detector does the glueing), a loose screw
// drops into its slot, and the screwdriver arms nothing itself (its tip's detector drives the screw).
#include <string>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class s5_drag : public kit::DragBase {
  ENG_COMPONENT(s5_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  bool is(const char* name) const;
  bool isScrew() const;
  std::string glueHint() const;
  std::string gluePoint() const;
  std::string screwHint() const;
  // The first child's sprite (the screen tool's suction arm).
  void setChildOrder(int order);
  void fitScreen();
  void placeScrew();
};
