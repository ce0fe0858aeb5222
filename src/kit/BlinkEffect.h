#pragma once
// Blinks its sprite off and on at random intervals of up to one second, forever.
#include "platform/Component.h"

class BlinkEffect : public eng::Component {
  ENG_COMPONENT(BlinkEffect)
 public:
  float time = 0;  // the current random wait, seconds

  void start() override;
  eng::Sequence blinkEffect();
};
