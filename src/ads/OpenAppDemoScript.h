#pragma once
// Loads an app-open ad when its scene starts and shows it from a button.
#include "platform/Component.h"

class OpenAppDemoScript : public eng::Component {
  ENG_COMPONENT(OpenAppDemoScript)
 public:
  void start() override;
  void ShowOpenAppAd();
};
