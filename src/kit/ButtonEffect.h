#pragma once
// The wobble of a tool button waiting to be pressed: tilt +5 degrees, then swing to -5 and back at 45
// degrees per second, forever. Stopping the object's hash tweens ends it at whatever angle it reached.
#include "platform/Component.h"

class ButtonEffect : public eng::Component {
  ENG_COMPONENT(ButtonEffect)
 public:
  void start() override;
};
