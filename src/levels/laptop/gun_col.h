#pragma once
// The soldering detector on the iron's tip "col" in the chip scene. While the tip stays on the spot
// due next (the socket "part" + toolCount + "a"), each physics step adds 0.009 of alpha to the solder
// (the socket's first child), with the flare and the spark loop running; a full spot loses its
// collider and the next hint shows. After the fourth the iron leaves the hand and s4_Chips::gunOut
// runs. Leaving a spot stops the flare and the sound; what was soldered stays.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class gun_col : public eng::Component {
  ENG_COMPONENT(gun_col)
 public:
  static constexpr float kSolderStep = 0.009f;

  bool check = false;   // a finished spot may advance toolCount
  bool check2 = false;  // the spark loop may be started

  static std::vector<kit::NameNeed> sceneNeeds();
  void start() override;
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;

 private:
  void finishSpot(eng::GameObject& slot);
};
