#pragma once
// Spins clockwise at 45 degrees per second without end (three turns per loop).
#include "platform/Component.h"

class LoopRotate : public eng::Component {
  ENG_COMPONENT(LoopRotate)
 public:
  void start() override;
};
