#pragma once
// Swells to 110 % with a spring and back, forever.
#include "platform/Component.h"

class ScaleBtnEffect : public eng::Component {
  ENG_COMPONENT(ScaleBtnEffect)
 public:
  void start() override;
};
