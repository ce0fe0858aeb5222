#pragma once
// The soldering detector on the gun's tip "guncol" for the circuits: solders the circuits' three soldering points ("ic_" + N + "a"), then switches its own tip off, keeps the last point under "Ics" and calls TV::gunOutAgain.
// TV puts it on the tip; levels/tv/Soldering.h holds the shared soldering.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class gun3_col : public eng::Component {
  ENG_COMPONENT(gun3_col)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;
};
