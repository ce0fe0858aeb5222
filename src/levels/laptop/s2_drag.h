#pragma once
// The battery scene's drag for the screwdriver during the removal pass, the voltmeter probes, the new
// battery and the lid. Each is dropped the moment it enters its area; every press clicks.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class s2_drag : public kit::DragBase {
  ENG_COMPONENT(s2_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  std::optional<eng::Vec3> hintTarget() const override;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  const char* hint() const;
  void dropDriver(bool rightScrew);
  void dropInBay(bool battery);
};
