#pragma once
// The detector on the TV's back-cover screws that the screwdriver drives back in.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class screw_script : public eng::Component {
  ENG_COMPONENT(screw_script)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerEnter(eng::BoxCollider& other) override;
  void showNextScrew();
  static void showNextScrew(eng::Engine& e);
};
