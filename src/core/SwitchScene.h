#pragma once
// Loads a scene directly (without the loading screen), for buttons bound in a scene.
#include "platform/Component.h"

class SwitchScene : public eng::Component {
  ENG_COMPONENT(SwitchScene)
 public:
  void ChangeScene(int num);
};
