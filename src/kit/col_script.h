#pragma once
// The detector on the TV's back-cover screws that the screwdriver takes out.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class col_script : public eng::Component {
  ENG_COMPONENT(col_script)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerEnter(eng::BoxCollider& other) override;
  void showNextScrew();
  static void showNextScrew(eng::Engine& e);
};
