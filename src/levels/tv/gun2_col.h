#pragma once
// The soldering detector on the gun's tip "guncol" for the chips: solders the new chips' three soldering points ("chip_" + N + "a"), then calls TV::gunOut.
// TV puts it on the tip; levels/tv/Soldering.h holds the shared soldering.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class gun2_col : public eng::Component {
  ENG_COMPONENT(gun2_col)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;
};
